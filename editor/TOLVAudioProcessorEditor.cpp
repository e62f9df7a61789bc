/*
 * Builds and tears down the plug-in window. The constructor borrows state from the processor, runs
 * one set-up step per area, then sizes the window and starts two timers; the destructor undoes
 * this in stages, silencing timers and callbacks before it releases attachments and
 * look-and-feels. Set-up order matters twice: a child added later lies over earlier ones, and
 * shared resources must exist before the controls that point to them. Many controls reach their
 * parameters through the attachments array, while others are seeded by hand from raw parameter
 * values. Small helpers at the end look up parameters, list controls for bulk work and settle the
 * keyboard focus.
 */
#include "editor/TOLVAudioProcessorEditor.h"

#include "editor/EditorImages.h"
#include "parameters/ParameterIds.h"
#include "processor/TOLVAudioProcessor.h"
#include "ui/ControlAttachments.h"
#include "ui/EmbeddedTypefaces.h"
#include "ui/InfoKeyListener.h"
#include "ui/Palette.h"
#include "ui/TransparentCalloutLaf.h"
#include "ui/VerticalSliderLookAndFeel.h"

namespace
{
// At 16 ms the poller ticks about 62 times a second; the editor's own timer, at 200 ms, ticks five
// times.
constexpr int pollerIntervalMs = 16;
constexpr int readoutIntervalMs = 200;
// JUCE measures rotary angles clockwise from twelve o'clock. 1.25 pi is 225 degrees, at the lower
// left; 2.75 pi is 495, which is 135 after a full turn, at the lower right. The end stays above
// the start so that the 270 degree sweep runs over the top.
constexpr float rotaryStart = juce::MathConstants<float>::pi * 1.25f;
constexpr float rotaryEnd = juce::MathConstants<float>::pi * 2.75f;
// Level of the black bypass overlay while the plug-in is bypassed; it is 0 otherwise.
constexpr float veilLevel = 0.8f;
const juce::String versionText = "TOLV v1.5.0";

/** Draws nothing: the logo hit area is a click target over the painted logo. */
class InvisibleButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // With background and text both drawn by empty overrides nothing appears, yet clicks still
    // land, because JUCE hit-tests the component and not what it paints.
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

// The second false covers child components as well, so the mouse reaches whatever lies beneath the
// whole subtree.
void ignoreClicks (juce::Component& component)
{
    component.setInterceptsMouseClicks (false, false);
}
} // namespace

TOLVAudioProcessorEditor::TOLVAudioProcessorEditor (TOLVAudioProcessor& p)
    : qelAaxAutomation::Editor (p),
      processor (p),
      poller ([this] { handleAsyncUpdate(); }, [this] { wakeRestingMeters(); }),
      outputMeter (p),
      gainReductionMeter (p)
{
    auto& state = processor.parameterState;

    // Mode, SAFE and TRAFO have no slot in the attachments array, so their link to a parameter is
    // stated here by id.
    qelAaxAutomation::tagAutomationParameter (typeButton, state, ParameterIds::mode);
    qelAaxAutomation::tagAutomationParameter (safeButton, state, ParameterIds::safeMode);
    qelAaxAutomation::tagAutomationParameter (trafoButton, state, ParameterIds::trafoOn);
    qelAaxAutomation::tagAutomationParameter (scHpfControl, state, ParameterIds::scHpf);

    // Set before the children are added: a component without a look-and-feel of its own takes its
    // parent's.
    setLookAndFeel (&lookAndFeel);
    preloadEmbeddedTypefaces();
    calloutLookAndFeel = makeTransparentCalloutLookAndFeel();

    // Borrowed from the processor, which keeps ownership. It may be null, in which case the preset
    // list is not scanned here.
    presetLibrary = processor.presetLibrary.get();
    presetListBuilt = false;
    slotPresetPaths = { processor.getSlotPresetPath (0), processor.getSlotPresetPath (1) };
    if (presetLibrary != nullptr)
        rescanPresetList();
    // Seeds the changed mark of both slots, 1 for changed and 0 for not, before
    // updatePresetDisplay() runs below.
    slotDirtyMirror[0].store (processor.isSlotDirty (0) ? 1 : 0);
    slotDirtyMirror[1].store (processor.isSlotDirty (1) ? 1 : 0);

    // The order of these steps is also the stacking order, since each added child goes on top. The
    // bypass overlay comes last so that it covers the controls.
    loadImages();
    setupMainKnobs();
    setupFaders();
    setupTopBar();
    setupSlotMenus();
    setupStyleButtons();
    setupPanels();
    setupInfoPanelContents();
    setupV3Panel();
    setupSidechainControl();
    setupValueTexts();
    setupLinksPanel();
    setupVersionLabel();
    setupLogoHitArea();
    updateShortcutsButton();
    updatePresetDisplay();
    listenToParameters();
    setupMetersAndBypassOverlay();

    // A change of size calls resized() at once, so the children have to be set up by now.
    setSize (windowWidth, windowHeight);
    showTypeBackgroundNow();

    setWantsKeyboardFocus (true);
    // The window is usually not on screen yet, and then this does nothing; visibilityChanged() and
    // parentHierarchyChanged() try again.
    grabFocusOnceShowing();
    // On the editor, the shortcuts hear every key that the focused control leaves alone.
    keyListener = std::make_unique<QelDialog::InfoKeyListener> (*this, *this);
    addKeyListener (keyListener.get());
    applySafeModeDisplay();

    // Both timers start last, when everything their callbacks may touch has been built.
    poller.startTimer (pollerIntervalMs);
    startTimer (readoutIntervalMs);
}

// Goes from the outside in: first what can call into the window (timers, pending updates, button
// callbacks), then attachments, animations and menus, and last the look-and-feels and the key
// listener, after the components have let go of them.
TOLVAudioProcessorEditor::~TOLVAudioProcessorEditor()
{
    poller.stopTimer();
    poller.clearPending();
    stopTimer();
    // Raised before dismissStateMenu(), which closes the menu at once instead of fading it while
    // the window closes. It also stops grabFocusOnceShowing() from taking the focus again.
    isClosing = true;

    dismissStateMenu();
    // Drops an update that is already posted, so that handleAsyncUpdate() is not run for it later
    // on a window that has gone.
    cancelPendingUpdate();
    detachButtonCallbacks();
    releaseAttachments();

    // The false leaves moving components where they are instead of jumping them to their final
    // positions.
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);
    animator.cancelAllAnimations (false);
    clearDialogStack();

    closePresetMenu();
    clickDismissOverlay.onDismiss = nullptr;
    clickDismissOverlay.setVisible (false);

    // The value labels are declared after the sliders and so are destroyed before them. Detaching
    // them here keeps the faders from holding a pointer to a label that no longer exists.
    detailSlider.setValueLabel (nullptr);
    driveSlider.setValueLabel (nullptr);
    detailLabel.onEditorShow = nullptr;
    detailLabel.onEditorHide = nullptr;
    driveLabel.onEditorShow = nullptr;
    driveLabel.onEditorHide = nullptr;
    logoHitArea.onClick = nullptr;
    manualButton.onClick = nullptr;
    websiteButton.onClick = nullptr;

    // setupFader() gives both faders a look-and-feel of their own. A slider that has none simply
    // goes on using its parent's.
    for (auto* slider : allSliders())
    {
        slider->setLookAndFeel (nullptr);
        slider->hideInlineEditor();
    }

    removeButtonListeners();
    // parameterChanged() can arrive on whatever thread sets a value, so the window stops listening
    // while its members are still alive.
    stopListeningToParameters();

    // Ends a modal state only for a component inside this window, at any depth; one belonging to
    // another window in the same process is left alone.
    if (auto* modal = juce::Component::getCurrentlyModalComponent())
        if (isParentOf (modal))
            modal->exitModalState (0);

    stateMenuCallout = nullptr;
    calloutLookAndFeel.reset();
    // A component does not own its look-and-feel, so the button lets go of it before the object is
    // destroyed.
    logoHitArea.setLookAndFeel (nullptr);
    logoLookAndFeel.reset();
    // The Component base class outlives the lookAndFeel member, so the reference is dropped while
    // both exist.
    setLookAndFeel (nullptr);
    // The component keeps a plain pointer to its key listener, so it is removed before it is
    // destroyed.
    if (keyListener != nullptr)
        removeKeyListener (keyListener.get());
    keyListener.reset();
}

//==============================================================================
void TOLVAudioProcessorEditor::setupRotaryKnob (InteractiveSlider& slider, const juce::String& knobType)
{
    addAndMakeVisible (slider);
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // A click on a knob must not take the keyboard focus, or the keys would go to the knob before
    // the window's shortcuts.
    slider.setWantsKeyboardFocus (false);
    slider.getProperties().set ("knob_type", knobType);
    // The final true makes a drag stop at either end instead of wrapping from maximum to minimum.
    slider.setRotaryParameters (rotaryStart, rotaryEnd, true);
}

// Differs from setupRotaryKnob() in its parent, which makes the knob show and hide with infoPanel,
// in drags that work both sideways and up and down, and in its black whole-number text. The
// attachment is left to the caller.
void TOLVAudioProcessorEditor::setupInfoPanelKnob (InteractiveSlider& slider)
{
    infoPanel.addAndMakeVisible (slider);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setWantsKeyboardFocus (false);
    slider.getProperties().set ("knob_type", "whiteSmall");
    slider.getProperties().set ("integerDisplay", true);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::black);
    slider.setRotaryParameters (rotaryStart, rotaryEnd, true);
    slider.valueFontHeight = 16.0f;
    slider.boldValueText = false;
}

void TOLVAudioProcessorEditor::setupInfoPanelToggle (BarButton& button, const juce::String& text,
                                                     const juce::String& parameterId, int attachmentSlot)
{
    infoPanel.addAndMakeVisible (button);
    button.addListener (this);
    button.setButtonText (text);
    button.setClickingTogglesState (true);
    button.roleColours = true;
    button.pinkHover = false;
    button.innerBorder = false;
    button.setCornerRadius (12.0f);
    button.lightText = false;

    // An empty id or a negative slot leaves the button without an attachment. SAFE is set up this
    // way, with {} and -1.
    if (parameterId.isNotEmpty() && attachmentSlot >= 0)
        attachments[(size_t) attachmentSlot] = makeButtonAttachment (processor.parameterState, parameterId, button);
}

void TOLVAudioProcessorEditor::setupTopBarButton (BarButton& button, bool clickingToggles)
{
    addAndMakeVisible (button);
    button.addListener (this);
    // Passed as true for the info and bypass buttons only. A and B show which slot is active
    // through setSelected(), not through a toggle state.
    if (clickingToggles)
        button.setClickingTogglesState (true);
}

void TOLVAudioProcessorEditor::setupPanelLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (makeMontserratFont (16.0f));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centred);
    ignoreClicks (label);
    infoPanel.addAndMakeVisible (label);
}

//==============================================================================
void TOLVAudioProcessorEditor::loadImages()
{
    // The type images are decoded when their type is first shown (ensureTypeImage): a
    // window that opens on one type does not wait for the other two.
    backgroundImage = EditorImages::decode ("TOLV_BG.png");

    for (auto& overlay : typeBackgrounds)
    {
        addAndMakeVisible (overlay);
        ignoreClicks (overlay);
        // All three type images start hidden and behind every control; showTypeBackgroundNow()
        // picks the one to show at the end of the constructor.
        overlay.hideNow();
        overlay.toBack();
    }
}

void TOLVAudioProcessorEditor::setupMainKnobs()
{
    auto& state = processor.parameterState;
    // Both lambdas capture locals by reference, so they may only be used inside this method and
    // must not be stored.
    const auto bigKnob = [&] (InteractiveSlider& knob, const char* id, AttachmentSlot slot) {
        setupRotaryKnob (knob, "blueBig");
        knob.valueFontHeight = 26.0f;
        knob.boldValueText = false;
        attachments[slot] = makeSliderAttachment (state, id, knob);
    };
    const auto smallKnob = [&] (InteractiveSlider& knob, const char* id, AttachmentSlot slot) {
        setupRotaryKnob (knob, "whiteSmall");
        knob.valueFontHeight = 14.0f;
        knob.boldValueText = false;
        attachments[slot] = makeSliderAttachment (state, id, knob);
    };

    bigKnob (inputKnob, ParameterIds::inputGain, inputSlot);
    bigKnob (thresholdKnob, ParameterIds::threshold, thresholdSlot);
    bigKnob (releaseKnob, ParameterIds::releaseMs, releaseSlot);

    // Added straight after releaseKnob, so that it lies over the knob; at level 0 it starts out
    // cleared.
    addAndMakeVisible (releaseAutoOverlay);
    releaseAutoOverlay.setTint (juce::Colour (0xff808080));
    releaseAutoOverlay.setLevelNow (0.0f);

    bigKnob (outputKnob, ParameterIds::outputGain, outputSlot);
    smallKnob (clarityKnob, ParameterIds::clarity, claritySlot);
    smallKnob (toneKnob, ParameterIds::tilt, toneSlot);
    smallKnob (depthKnob, ParameterIds::depth, depthSlot);

    // mixKnob gets its colours here although this method neither styles nor attaches it. Colours
    // can be set before a component has a parent.
    for (auto* knob : { &clarityKnob, &toneKnob, &depthKnob, &mixKnob })
    {
        knob->setColour (juce::Slider::textBoxTextColourId, Palette::navy);
        knob->setColour (juce::CaretComponent::caretColourId, Palette::navy);
    }
}

void TOLVAudioProcessorEditor::setupFader (InteractiveSlider& fader, juce::Label& label, const juce::String& labelText,
                                           const juce::String& parameterId, int attachmentSlot)
{
    addAndMakeVisible (fader);
    fader.setSliderStyle (juce::Slider::LinearVertical);
    fader.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // No value bubble on drag or on hover; with hover off, the 2000 ms timeout has no effect.
    fader.setPopupDisplayEnabled (false, false, nullptr, 2000);
    fader.setColour (juce::Slider::trackColourId, juce::Colours::transparentBlack);
    // Needs sliderLookAndFeel to exist already; setupFaders() creates it before its first call to
    // this method.
    fader.setLookAndFeel (sliderLookAndFeel.get());
    fader.valueFontHeight = 13.0f;
    fader.boldValueText = true;
    fader.showValueOverlay = false;
    attachments[(size_t) attachmentSlot] = makeSliderAttachment (processor.parameterState, parameterId, fader);

    label.setText (labelText, juce::dontSendNotification);
    addAndMakeVisible (label);
    label.setFont (makeMontserratFont (16.0f));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centred);
    // A single click does nothing, a double click opens the text editor, and losing the focus
    // discards what was typed.
    label.setEditable (false, true, true);
    fader.setValueLabel (&label);
}

void TOLVAudioProcessorEditor::setupFaders()
{
    sliderImage = EditorImages::decode ("TOLV_SLIDER.png");
    // One look-and-feel serves both faders. They hold only a pointer to it, so it has to stay
    // alive as long as they use it.
    sliderLookAndFeel = makeVerticalSliderLookAndFeel (sliderImage, 0.5f);

    setupFader (detailSlider, detailLabel, "detail", ParameterIds::detail, detailSlot);
    setupFader (driveSlider, driveLabel, "drive", ParameterIds::drive, driveSlot);
}

void TOLVAudioProcessorEditor::setupTopBar()
{
    setupTopBarButton (previousButton, false);
    setupTopBarButton (nextButton, false);
    previousButton.setWantsKeyboardFocus (false);
    nextButton.setWantsKeyboardFocus (false);

    setupTopBarButton (presetDisplay, false);
    presetDisplay.justification = juce::Justification::centred;
    presetDisplay.getProperties().set ("isPresetDisplay", true);
    presetDisplay.lightText = true;
    // The click fires on the press and not on the release.
    presetDisplay.setTriggeredOnMouseDown (true);
    presetDisplay.setWantsKeyboardFocus (false);

    setupTopBarButton (slotAButton, false);
    setupTopBarButton (slotBButton, false);
    setupTopBarButton (infoButton, true);
    infoButton.setFont (makeMontserratFont (23.0f));
    setupTopBarButton (bypassButton, true);

    // Slot 0 is A and slot 1 is B; exactly one of the two buttons is shown as selected.
    const auto slotAActive = processor.getActiveSlot() == 0;
    slotAButton.setSelected (slotAActive);
    slotBButton.setSelected (! slotAActive);

    attachments[bypassSlot] = makeButtonAttachment (processor.parameterState, ParameterIds::bypassOn, bypassButton);
    previousButton.lightText = true;
    nextButton.lightText = true;

    for (auto* button : topBarButtons())
    {
        button->hideInnerBorder();
        button->hoverFill = true;
        button->hoverOutline = false;
    }

    infoButton.setCornerRadius (12.0f);
    bypassButton.setCornerRadius (12.0f);
    // Previous with next, and A with B, get mirrored radii, so each pair is rounded on opposite
    // sides. The preset display between the arrows stays square.
    previousButton.setCornerRadii (12.0f, 0.0f, 0.0f, 12.0f);
    slotAButton.setCornerRadii (12.0f, 0.0f, 0.0f, 12.0f);
    nextButton.setCornerRadii (0.0f, 12.0f, 12.0f, 0.0f);
    slotBButton.setCornerRadii (0.0f, 12.0f, 12.0f, 0.0f);
    presetDisplay.setCornerRadius (0.0f);

    addAndMakeVisible (presetFlashOverlay);
    presetFlashOverlay.setLevelNow (0.0f);
    presetFlashOverlay.setTint (juce::Colours::white);
    // Copies the radii that presetDisplay has just been given, so that the flash matches its
    // outline. This has to follow setCornerRadius() above; with its 0 the flash is square too.
    const auto& radii = presetDisplay.getCornerRadii();
    presetFlashOverlay.setCornerRadii (radii.topLeft, radii.topRight, radii.bottomRight, radii.bottomLeft);

    addAndMakeVisible (slotFlashOverlay);
    slotFlashOverlay.setLevelNow (0.0f);
    slotFlashOverlay.setTint (juce::Colours::white);
    slotFlashOverlay.setCornerRadius (12.0f);
}

void TOLVAudioProcessorEditor::setupStyleButtons()
{
    for (auto* button : { &releaseModeButton, &detectorButton, &kneeButton })
    {
        addAndMakeVisible (*button);
        // JUCE flips the toggle state before it calls onClick, so the handlers below see the new
        // state.
        button->setClickingTogglesState (true);
    }
    detectorButton.getProperties().set ("invertToggleVisual", true);
    releaseModeButton.onClick = [this] { onReleaseModeClicked(); };
    detectorButton.onClick = [this] { onDetectorClicked(); };
    kneeButton.onClick = [this] { onKneeClicked(); };
    // This button does not toggle: it stands for "mode", which has four values (0 to 3), more than
    // an on/off state can show.
    addAndMakeVisible (typeButton);
    typeButton.onClick = [this] { onCompressorTypeClicked(); };

    auto& state = processor.parameterState;
    // No attachment sets this button, so its first display is brought up to date by hand.
    updateCompressorTypeButton();
    attachments[releaseModeSlot] = makeButtonAttachment (state, ParameterIds::autoRelease, releaseModeButton);
    attachments[detectorSlot] = makeButtonAttachment (state, ParameterIds::detectorPeak, detectorButton);
    attachments[kneeSlot] = makeButtonAttachment (state, ParameterIds::kneeHard, kneeButton);
    updateDetectorButton();
    updateKneeButton();
    updateReleaseModeButton();
}

void TOLVAudioProcessorEditor::setupPanels()
{
    // Added without being shown, unlike addAndMakeVisible(); the panels appear only when something
    // makes them visible.
    addChildComponent (infoPanel);
    addChildComponent (v3Panel);

    // The flag lives in the processor, which outlives the window, so a panel left open is open
    // again when the window is next created.
    const auto infoShown = processor.uiInfoPanelVisible.load();
    infoButton.setToggleState (infoShown, juce::dontSendNotification);
    if (infoShown)
    {
        bypassOverlay.toFront (false);
        infoPanel.setVisible (true);
        bringToFrontWithFocus (infoPanel);
    }
}

void TOLVAudioProcessorEditor::setupInfoPanelContents()
{
    setupInfoPanelToggle (safeButton, "SAFE", {}, -1);
    // Undoes the toggling that setupInfoPanelToggle() switched on: SAFE has three states (0 to 2),
    // which a toggle cannot hold.
    safeButton.setClickingTogglesState (false);
    safeButton.getProperties().set ("role", "clip");
    safeButton.lightText = false;
    safeButton.setTriggeredOnMouseDown (true);
    safeButton.setWantsKeyboardFocus (false);
    safeButton.setFont (makeMontserratFont (15.0f));

    infoPanel.addAndMakeVisible (trafoButton);
    trafoButton.addListener (this);
    trafoButton.roleColours = true;
    trafoButton.pinkHover = false;
    trafoButton.innerBorder = false;
    trafoButton.setCornerRadius (12.0f);
    trafoButton.lightText = true;
    trafoButton.setClickingTogglesState (true);
    trafoButton.setFont (makeMontserratFont (15.0f));
    // A switch counts as on above 0.5; when the parameter is missing, the fallback of 0 reads as
    // off.
    const auto trafoOn = rawValue (ParameterIds::trafoOn, 0.0f) > 0.5f;
    // Without a notification, so that setting the first state does not arrive as a click in
    // buttonClicked().
    trafoButton.setToggleState (trafoOn, juce::dontSendNotification);
    // Relaxed order is enough because the number stands alone: no other data is published along
    // with it.
    trafoValue.store (trafoOn ? 1.0f : 0.0f, std::memory_order_relaxed);

    setupInfoPanelToggle (channelModeButton, "DUAL MONO", ParameterIds::dualMono, channelModeSlot);
    channelModeButton.setFont (makeMontserratFont (15.0f));
    // A raw value of 1 gives "DUAL MONO" and 0 gives "STEREO". When the parameter is missing, this
    // step leaves the caption as it was.
    if (parameter (ParameterIds::dualMono) != nullptr)
        channelModeButton.setButtonText (rawValue (ParameterIds::dualMono, 0.0f) > 0.5f ? "DUAL MONO" : "STEREO");
    updateChannelModeButton();

    setupInfoPanelToggle (autoGainButton, "AUTO GAIN", ParameterIds::autoGainOn, autoGainSlot);
    autoGainButton.setFont (makeMontserratFont (15.0f));
}

void TOLVAudioProcessorEditor::setupV3Panel()
{
    v3Panel.addAndMakeVisible (v3Button);
    // v3Button has neither an attachment nor toggling on click. Its clicks go to the listener, and
    // updateV3Button() sets what it shows.
    v3Button.addListener (this);
    v3Button.roleColours = true;
    v3Button.pinkHover = false;
    v3Button.innerBorder = false;
    v3Button.setCornerRadius (12.0f);
    v3Button.lightText = false;
    v3Button.setFont (makeMontserratFont (15.0f));
    updateV3Button();

    v3Panel.addAndMakeVisible (v3ReadoutLabel);
    v3ReadoutLabel.setFont (makeMontserratFont (10.0f));
    v3ReadoutLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.88f));
    v3ReadoutLabel.setJustificationType (juce::Justification::topLeft);
    ignoreClicks (v3ReadoutLabel);
}

void TOLVAudioProcessorEditor::setupLinksPanel()
{
    addChildComponent (linksPanel);
    linksPanel.setOpaque (false);
    addChildComponent (clickDismissOverlay);
    // The visibility test is needed because toggleLinksPanel() works both ways: without it, a
    // click with the panel closed would open it.
    clickDismissOverlay.onDismiss = [this] (const juce::MouseEvent&) {
        if (linksPanel.isVisible())
            toggleLinksPanel();
    };
}

void TOLVAudioProcessorEditor::setupVersionLabel()
{
    infoPanel.addAndMakeVisible (versionLabel);
    // A trailing star marks that the embedded typefaces are missing, as in "TOLV v1.5.0*".
    versionLabel.setText (versionText + (embeddedTypefacesMissing() ? "*" : ""), juce::dontSendNotification);
    versionLabel.setFont (makeMontserratBoldFont (16.0f));
    versionLabel.setColour (juce::Label::textColourId, juce::Colour (0xff4cb3ab));
    versionLabel.setJustificationType (juce::Justification::centred);
    ignoreClicks (versionLabel);
}

void TOLVAudioProcessorEditor::setupLogoHitArea()
{
    addAndMakeVisible (logoHitArea);
    logoHitArea.setButtonText ({});
    for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                     juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        logoHitArea.setColour (id, juce::Colours::transparentBlack);
    logoHitArea.setWantsKeyboardFocus (false);
    // setLookAndFeel() does not take ownership, so the member keeps the object alive until the
    // destructor has detached it.
    logoLookAndFeel = std::make_unique<InvisibleButtonLookAndFeel>();
    logoHitArea.setLookAndFeel (logoLookAndFeel.get());
    logoHitArea.onClick = [this] { toggleLinksPanel(); };

    const std::array<std::pair<BarButton*, const char*>, 3> links { { { &manualButton, "manual" },
                                                                      { &websiteButton, "website" },
                                                                      { &shortcutsButton, "shortcut" } } };
    for (auto [button, role] : links)
    {
        linksPanel.addAndMakeVisible (*button);
        button->addListener (this);
        button->innerBorder = false;
        button->lightText = false;
        button->roleColours = true;
        button->pinkHover = false;
        button->setCornerRadius (12.0f);
        button->getProperties().set ("role", role);
    }
    // These two act through onClick. shortcutsButton gets no onClick here, so its click arrives
    // only through buttonClicked().
    manualButton.onClick = [this] { openManualPage(); };
    websiteButton.onClick = [this] { openWebsitePage(); };
}

void TOLVAudioProcessorEditor::listenToParameters()
{
    // Kept as a member so that stopListeningToParameters() walks the same ids that were registered
    // here.
    listenedParameterIds = { ParameterIds::inputGain, ParameterIds::outputGain, ParameterIds::threshold,
                             ParameterIds::releaseMs, ParameterIds::clarity,   ParameterIds::detail,
                             ParameterIds::tilt,      ParameterIds::depth,     ParameterIds::mix,
                             ParameterIds::outputHpf, ParameterIds::outputLpf, ParameterIds::scHpf,
                             ParameterIds::drive,     ParameterIds::safeMode,  ParameterIds::autoRelease,
                             ParameterIds::trafoOn,   ParameterIds::dualMono,  ParameterIds::autoGainOn,
                             ParameterIds::bypassOn,  ParameterIds::detectorPeak, ParameterIds::kneeHard,
                             ParameterIds::mode };

    // 1 - active is the other slot: 0 gives 1, and 1 gives 0. Both bases are ensured before the
    // first listener is added, so no parameterChanged() call can come in ahead of them.
    const auto active = processor.getActiveSlot();
    processor.ensureSlotBase (active);
    processor.ensureSlotBase (1 - active);

    for (const auto& id : listenedParameterIds)
        if (parameter (id) != nullptr)
            processor.parameterState.addParameterListener (id, this);
}

void TOLVAudioProcessorEditor::setupMetersAndBypassOverlay()
{
    addAndMakeVisible (outputMeter);
    addAndMakeVisible (gainReductionMeter);
    ignoreClicks (outputMeter);
    ignoreClicks (gainReductionMeter);

    for (auto& overlay : typeBackgrounds)
        overlay.toBack();

    // Added after the controls and meters so that it darkens them all, yet it ignores the mouse,
    // so the controls under it stay usable while bypassed.
    addAndMakeVisible (bypassOverlay);
    ignoreClicks (bypassOverlay);
    bypassOverlay.setTint (juce::Colours::black);
    bypassOverlay.setCornerRadius (0.0f);
    const auto bypassed = rawValue (ParameterIds::bypassOn, 0.0f) > 0.5f;
    bypassOverlay.setLevelNow (bypassed ? veilLevel : 0.0f);
    bypassValue.store (bypassed ? 1.0f : 0.0f, std::memory_order_relaxed);

    // The overlay was added after the panels and would cover them, so any open panel is raised
    // again, the info panel last and therefore on top.
    bypassOverlay.toFront (false);
    if (linksPanel.isVisible())
        linksPanel.toFront (false);
    if (infoPanel.isVisible())
        bringToFrontWithFocus (infoPanel);
}

void TOLVAudioProcessorEditor::showTypeBackgroundNow()
{
    // Type 0 has no image of its own: i + 1 never equals 0, so all three overlays are hidden. Type
    // 2 shows the overlay at index 1 and hides the others.
    const auto type = parameter (ParameterIds::mode) != nullptr ? compressorTypeIndex() : 0;
    for (int i = 0; i < (int) typeBackgrounds.size(); ++i)
    {
        if (i + 1 == type)
        {
            // The image has to be in the overlay before it is shown, as it may not have been
            // decoded yet.
            ensureTypeImage (type);
            typeBackgrounds[(size_t) i].showNow();
        }
        else
            typeBackgrounds[(size_t) i].hideNow();
        typeBackgrounds[(size_t) i].toBack();
    }
}

void TOLVAudioProcessorEditor::ensureTypeImage (int type)
{
    static const char* const files[] = { "TOLV_BG_SKYBLUE.png", "TOLV_BG_BLUE.png", "TOLV_BG_PURPLE.png" };
    // Type 0 and anything out of range return here, which keeps type - 1 within the three entries.
    if (type < 1 || type > 3)
        return;

    auto& image = typeImages[(size_t) type - 1];
    // A null image means not decoded yet, so each type is decoded once on first use. Should a
    // decode give a null image, the next call tries again.
    if (image.isNull())
    {
        image = EditorImages::decode (files[type - 1]);
        // Copying a juce::Image shares its pixels, so typeImages and the overlay do not hold the
        // picture twice.
        typeBackgrounds[(size_t) type - 1].setImage (image);
    }
}

//============================================================================== teardown
void TOLVAudioProcessorEditor::detachButtonCallbacks()
{
    slotAButton.onRightClick = nullptr;
    slotBButton.onRightClick = nullptr;
    for (auto* button : { &kneeButton, &detectorButton, &typeButton, &releaseModeButton })
        button->onClick = nullptr;
    clickDismissOverlay.onDismiss = nullptr;
    logoHitArea.onClick = nullptr;
    removeButtonListeners();
}

// Once these are gone, a change to a control no longer reaches its parameter, so the rest of the
// teardown can alter sliders and buttons without changing the sound.
void TOLVAudioProcessorEditor::releaseAttachments()
{
    for (auto& attachment : attachments)
        attachment.reset();
}

void TOLVAudioProcessorEditor::removeButtonListeners()
{
    // The list may name buttons that were never given this listener, and the destructor comes here
    // twice; removing an absent listener does nothing.
    for (auto* button : listenedButtons())
        button->removeListener (this);
}

void TOLVAudioProcessorEditor::stopListeningToParameters()
{
    for (const auto& id : listenedParameterIds)
        if (parameter (id) != nullptr)
            processor.parameterState.removeParameterListener (id, this);
}

//============================================================================== helpers
juce::RangedAudioParameter* TOLVAudioProcessorEditor::parameter (const juce::String& id) const
{
    // Null for an unknown id, so callers test the result before they use it.
    return processor.parameterState.getParameter (id);
}

float TOLVAudioProcessorEditor::rawValue (const juce::String& id, float fallback) const
{
    // This is the value in the parameter's own range, not the normalised 0 to 1: a choice gives
    // its index and a switch gives 0 or 1. An unknown id gives the fallback.
    if (auto* raw = processor.parameterState.getRawParameterValue (id))
        return raw->load();
    return fallback;
}

std::array<BarButton*, 7> TOLVAudioProcessorEditor::topBarButtons() noexcept
{
    return { &previousButton, &nextButton, &presetDisplay, &slotAButton, &slotBButton, &infoButton, &bypassButton };
}

std::array<InteractiveSlider*, 12> TOLVAudioProcessorEditor::allSliders() noexcept
{
    // The destructor relies on this list to clear look-and-feels and close inline editors, so a
    // slider added to the window belongs here too.
    return { &inputKnob,   &thresholdKnob, &releaseKnob,   &outputKnob, &toneKnob, &clarityKnob,
             &depthKnob,   &detailSlider,  &driveSlider,   &outputHpfKnob, &mixKnob, &outputLpfKnob };
}

// Teardown stops listening to these buttons only, so one that gains this window as a listener has
// to be added here or in topBarButtons().
std::vector<juce::Button*> TOLVAudioProcessorEditor::listenedButtons() noexcept
{
    std::vector<juce::Button*> buttons { &kneeButton, &detectorButton, &typeButton, &releaseModeButton };
    for (auto* button : topBarButtons())
        buttons.push_back (button);
    for (auto* button : { &safeButton, &trafoButton, &channelModeButton, &autoGainButton, &v3Button,
                          &manualButton, &websiteButton, &shortcutsButton })
        buttons.push_back (button);
    return buttons;
}

void TOLVAudioProcessorEditor::bringToFrontWithFocus (juce::Component& component)
{
    // JUCE only focuses a showing component (and asserts otherwise); before the window is
    // on screen the focus is taken once it shows.
    component.toFront (false);
    // The true counts focus held by a child, so a control inside the component that already has it
    // is not robbed.
    if (component.isShowing() && ! component.hasKeyboardFocus (true))
        component.grabKeyboardFocus();
}

void TOLVAudioProcessorEditor::grabFocusOnceShowing()
{
    if (focusGrabbed || isClosing || ! isShowing())
        return;

    // Until the focus has been ours once: a host's window may still be settling its own
    // focus when ours shows, and take it back. A control that took it by a click counts.
    if (hasKeyboardFocus (true))
    {
        focusGrabbed = true;
        return;
    }

    // An open info panel takes the focus in place of the window, matching what setupPanels() asks
    // for.
    if (infoPanel.isVisible())
        infoPanel.grabKeyboardFocus();
    else
        grabKeyboardFocus();
    // Latched only if the focus really arrived. If the host kept it, the flag stays false and the
    // next change of visibility or parent tries again.
    focusGrabbed = hasKeyboardFocus (true);
}

void TOLVAudioProcessorEditor::visibilityChanged()
{
    grabFocusOnceShowing();
}

// Also called when the window is taken out of its parent; the isShowing() test then makes the
// attempt do nothing.
void TOLVAudioProcessorEditor::parentHierarchyChanged()
{
    grabFocusOnceShowing();
}
