#pragma once

#include "editor/PresetFlowMessages.h"
#include "processor/MessageThreadPoller.h"
#include "processor/ParameterDocument.h"
#include "ui/AaxAutomation.h"
#include "ui/BarButton.h"
#include "ui/ClickDismissOverlay.h"
#include "ui/EphemeralOverlay.h"
#include "ui/FontMakers.h"
#include "ui/GRLedBar.h"
#include "ui/ImageFadeOverlay.h"
#include "ui/InfoPanel.h"
#include "ui/InteractiveSlider.h"
#include "ui/PresetRecords.h"
#include "ui/QelVintarLookAndFeel.h"
#include "ui/ScHpfControl.h"
#include "ui/ScopedGlobalLookAndFeel.h"
#include "ui/ShortcutTarget.h"
#include "ui/StyledButton.h"
#include "ui/VULedBar.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class TOLVAudioProcessor;
class PresetLibrary;
namespace QelDialog
{
class PresetCalloutContent;
}

/** The plug-in window: 832 x 480, one fixed layout. Knobs, faders and six buttons follow
    their parameters through attachments; everything else that shows a parameter (mode
    texts, the SAFE, TRAFO and channel buttons, the type background, the release display,
    the bypass veil, the preset display's changed mark) is updated here, on the message
    thread, from flags that the parameter listener raises on whatever thread set the value. */
class TOLVAudioProcessorEditor : public qelAaxAutomation::Editor,
                                 public juce::Button::Listener,
                                 public juce::AudioProcessorValueTreeState::Listener,
                                 public juce::AsyncUpdater,
                                 public juce::ComponentListener,
                                 public juce::Timer,
                                 public QelDialog::ShortcutTarget
{
public:
    explicit TOLVAudioProcessorEditor (TOLVAudioProcessor& processor);
    ~TOLVAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;

    void buttonClicked (juce::Button* button) override;
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void handleAsyncUpdate() override;
    void componentVisibilityChanged (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;
    void timerCallback() override;

    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    //============================================================================== layout
    static constexpr int windowWidth = 832;
    static constexpr int windowHeight = 480;
    void restackOverlays();

    // Deadlines, in milliseconds after the action that sets them.
    static constexpr juce::uint32 quietPeriodMs = 250;
    static constexpr juce::uint32 releaseHoldMs = 250;
    static constexpr juce::uint32 presetMenuReopenBlockMs = 220;

    //============================================================================== reactions
    void startSlotQuietPeriod();
    void updateKneeButton();
    void updateDetectorButton();
    void updateCompressorTypeButton();
    void updateReleaseModeButton();
    void setReleaseKnobAutoDisplay (bool autoOn, bool animate);
    void updateChannelModeButton();
    bool isStereoLayout() const;
    void updateV3Button();
    void updateV3PanelVisibility();
    void refreshBypassOverlay();
    void updatePresetDisplay();
    void updateShortcutsButton();

    //============================================================================== clicks and commands
    void onReleaseModeClicked();
    void onDetectorClicked();
    void onKneeClicked();
    void onCompressorTypeClicked();
    /** A short white flash over `button`, in its parent; `level` is the peak alpha. */
    void flashButton (juce::Component& button, float level);
    /** Flashes "A" (0) or "B" (1); above 1, the slot that is not active. */
    void flashStateButton (int slot);
    void togglePresetMenu();
    void blockPresetMenuReopen();
    bool isPresetMenuReopenBlocked() const;
    void releasePresetBarHighlight();

    //============================================================================== slots
    /** The slot's preset path and changed flag from the processor, and the display. */
    void refreshSlotFromProcessor (int slot);
    void ensureSlotBaseline (int slot);
    /** Opens the state menu of a slot (0 = A, 1 = B) under its button `anchor`. */
    void showStateMenu (int slot, juce::Component& anchor);
    /** Closes the state menu with a fade (at once while the window closes). Any thread. */
    void dismissStateMenu();
    /** The slot onto the process's clipboard; false, leaving it unchanged, on failure. */
    bool copyState (int slot);
    /** The clipboard into the slot; false, changing nothing, when it holds nothing usable. */
    bool pasteState (int slot);

    /** The index of "mode" (0..3), 0 when the parameter is missing. */
    int compressorTypeIndex() const;
    /** The index of "safeMode" (0..2), 0 when the parameter is missing. */
    int safeModeIndex() const;

    //============================================================================== preset browser
    void rescanPresetList();
    void stepPreset (int direction);
    void showPresetMenu();
    /** May be called from any thread: off the message thread it posts itself there. */
    void closePresetMenu();

    //============================================================================== preset file flows
    void loadPreset (const juce::String& path);
    void syncControlsFromParameters();
    void requestSavePreset();
    void showSavePresetDialog();
    void savePresetNameEntered (int choice, const juce::String& text);
    void overwriteConfirmed (int choice, const juce::String& cleanName);
    void savePreset (const juce::String& name);
    void requestDeletePreset();
    void showNoPresetSelected();
    void showCannotDeleteFactoryPreset();
    void confirmDeletePreset (const juce::String& name, const juce::String& path);
    void deletePresetConfirmed (int choice, const juce::String& path);

    //============================================================================== links panel and dialogs
    void openManualPage();
    void openWebsitePage();
    /** Takes the host over and lays it over the whole window, in front and focused;
        gives back its raw pointer (none for an empty one). */
    juce::Component* pushDialog (std::unique_ptr<juce::Component> host);
    /** Destroys a host of the stack without answering for it; any other is ignored. */
    void popDialog (juce::Component* host);
    bool isDialogOpen() const noexcept override;
    bool areShortcutsEnabled() const noexcept override;
    juce::Component* getTopmostDialog() const noexcept;

    /** What the preset display's changed mark shows for a slot. */
    bool slotDirtyMirrorOf (int slot) const noexcept { return slotDirtyMirror[(size_t) (slot & 1)].load() != 0; }

private:
    //============================================================================== set-up
    void setupRotaryKnob (InteractiveSlider& slider, const juce::String& knobType);
    void setupInfoPanelKnob (InteractiveSlider& slider);
    void setupInfoPanelToggle (BarButton& button, const juce::String& text, const juce::String& parameterId,
                               int attachmentSlot);
    void setupTopBarButton (BarButton& button, bool clickingToggles);
    void setupPanelLabel (juce::Label& label, const juce::String& text);

    void loadImages();
    void setupMainKnobs();
    void setupFaders();
    void setupFader (InteractiveSlider& fader, juce::Label& label, const juce::String& labelText,
                     const juce::String& parameterId, int attachmentSlot);
    void setupTopBar();
    void setupStyleButtons();
    void setupPanels();
    void setupInfoPanelContents();
    void setupV3Panel();
    void setupSidechainControl();
    void setupLinksPanel();
    void setupVersionLabel();
    void setupLogoHitArea();
    void listenToParameters();
    void setupMetersAndBypassOverlay();
    void showTypeBackgroundNow();
    void ensureTypeImage (int type);
    void applySafeModeDisplay();
    /** SAFE's "modeIndex" and text: "OFF" (0), "SAFE" (1), "AGGRO" (any other index). */
    void showSafeMode (int index);

    void detachButtonCallbacks();
    void releaseAttachments();
    void clearDialogStack();
    void removeButtonListeners();
    void stopListeningToParameters();

    void bringToFrontWithFocus (juce::Component& component);
    void grabFocusOnceShowing();
    void fadeTypeBackgrounds (int typeIndex);
    void refreshSlotDirtyMirror();
    /** The meters stop their timers while nothing moves; the poller's ticks bring them back. */
    void wakeRestingMeters();
    void toggleLinksPanel();

    //============================================================================== preset browser
    juce::String activePresetPath() const;
    juce::Rectangle<int> presetMenuBounds() const;
    std::unique_ptr<QelDialog::PresetCalloutContent> makePresetMenuContent (juce::Rectangle<int> bounds);
    std::array<BarButton*, 3> presetBarButtons() noexcept;
    void lockPresetBarHover();
    static void placePresetMenu (juce::Component::SafePointer<juce::CallOutBox> callout, juce::Rectangle<int> bounds);

    //============================================================================== preset file flows
    /** A load in two halves: applied under the state lock, then announced (to the
        parameter listeners and the host) and shown once no lock is held. */
    struct PresetLoad
    {
        bool started = false;
        bool loaded = false;
        int slot = 0;
        std::vector<ParamValue> values;
    };
    PresetLoad applyPresetUnderLock (const juce::String& path);
    void finishPresetLoad (const PresetLoad& load);
    void flashPresetDisplay();
    /** A message with the single "OK" button, whose answer is not needed. */
    void showPresetMessage (const PresetFlowMessage& message);
    /** Runs `step` on the message thread later, unless the window has gone or is closing. */
    void postPresetStep (std::function<void (TOLVAudioProcessorEditor&)> step);

    //============================================================================== value texts
    void setupValueTexts();
    void beginDetailValueEdit();
    void beginDriveValueEdit();
    void commitDetailValueEdit();
    void commitDriveValueEdit();
    static void styleInlineValueEditor (juce::Label& label);

    void showFlash (EphemeralOverlay& overlay, juce::Component& button, float level, int repetitions);
    bool isAttachmentEcho (const juce::Button& button) const;
    void applyInfoButtonState();
    void stepSafeMode();
    void toggleV3();
    void selectSlot (int slot);
    void cycleCompressorType();
    void toggleChannelMode();
    void toggleV3Panel();
    void copyActiveSlotToOther();
    void setupSlotMenus();
    std::function<void()> stateMenuAction (std::function<void (TOLVAudioProcessorEditor&)> action);
    void copySlotToOther (int slot);
    void resetSlot (int slot);
    /** The last of a state menu's dismissal: it lets go of the window's look-and-feel and goes. */
    static void discardStateMenu (juce::CallOutBox& callout);
    void discardFadingStateMenus();
    /** Flips a switch parameter as one host gesture; nothing when it is missing. */
    void flipSwitchParameter (const juce::String& id);
    /** One host gesture to `normalisedValue`. */
    static void setAsGesture (juce::RangedAudioParameter& parameter, float normalisedValue);
    /** The choice after the current one, wrapping (0 when there are none). */
    static int nextChoiceIndex (const juce::AudioParameterChoice& choice);
    /** The normalised value of a choice's `index` (0 when it has one choice or none). */
    static float choiceValue (const juce::AudioParameterChoice& choice, int index);

    juce::RangedAudioParameter* parameter (const juce::String& id) const;
    float rawValue (const juce::String& id, float fallback) const;
    std::array<BarButton*, 7> topBarButtons() noexcept;
    std::array<InteractiveSlider*, 12> allSliders() noexcept;
    std::vector<juce::Button*> listenedButtons() noexcept;

    // True while `now` lies before `end`, a deadline set at most `span` ms ahead. Read as
    // an unsigned difference, so neither the counter's wrap nor a deadline never set (0),
    // with the counter past 2^31, reads as pending.
    static bool isBefore (juce::uint32 now, juce::uint32 end, juce::uint32 span) noexcept
    {
        const auto left = end - now;
        return left != 0 && left <= span;
    }

public:
    //============================================================================== members, construction order
    bool isClosing = false;
    TOLVAudioProcessor& processor;
    std::atomic<int> openDialogCount { 0 };
    juce::Component::SafePointer<juce::Component> topmostDialog;
    std::vector<std::unique_ptr<juce::Component>> dialogStack;
    PresetLibrary* presetLibrary = nullptr;
    bool presetListBuilt = false;
    std::vector<PresetListEntry> presetList;
    // Which menu sections are folded; it outlives every opening of the menu, whose
    // content holds it weakly.
    std::shared_ptr<PresetSectionFolds> expandedSections = std::make_shared<PresetSectionFolds>();
    bool presetLoadBusy = false;
    std::array<juce::String, 2> slotPresetPaths { { "Factory/Default", "Factory/Default" } };
    juce::Component::SafePointer<juce::CallOutBox> presetMenuCallout;
    juce::Component::SafePointer<juce::CallOutBox> stateMenuCallout;
    // State menus fading out after their dismissal, until they go.
    std::vector<juce::Component::SafePointer<juce::CallOutBox>> fadingStateMenus;
    std::function<void (const juce::MouseEvent&)> openStateMenuA, openStateMenuB;
    juce::uint32 presetMenuReopenTime = 0;
    // Our look-and-feel is JUCE's default while the window lives, so that every font of
    // the window resolves to the embedded typefaces.
    ScopedGlobalLookAndFeel globalLookAndFeel;
    Qelvar::rt::MessageThreadPoller poller;
    juce::Image backgroundImage;
    std::array<juce::Image, 3> typeImages;
    std::array<ImageFadeOverlay, 3> typeBackgrounds;
    QelVintarLookAndFeel lookAndFeel;
    juce::ComponentAnimator animator;
    std::unique_ptr<juce::LookAndFeel> calloutLookAndFeel;
    std::unique_ptr<juce::LookAndFeel_V4> logoLookAndFeel;
    EphemeralOverlay bypassOverlay;
    juce::Image sliderImage;
    std::unique_ptr<juce::LookAndFeel> sliderLookAndFeel;
    std::vector<juce::String> listenedParameterIds;
    std::array<std::atomic<juce::uint8>, 2> slotDirtyMirror {};
    std::atomic<juce::uint32> quietPeriodEnd { 0 };

    struct ChangeFlags
    {
        std::atomic<bool> bypassChanged { false }, safeModeChanged { false }, dualMonoChanged { false },
            trafoChanged { false }, dirtyChanged { false }, modeChanged { false }, detectorChanged { false },
            kneeChanged { false }, releaseModeChanged { false }, scHpfChanged { false };
    };
    ChangeFlags changeFlags;

    juce::uint32 releaseHoldEnd = 0;
    bool heldReleaseMode = false;
    std::atomic<float> bypassValue { 0.0f };
    std::atomic<float> trafoValue { 0.0f };

    InteractiveSlider inputKnob, thresholdKnob, releaseKnob, outputKnob, toneKnob, clarityKnob, depthKnob,
        detailSlider, driveSlider, outputHpfKnob, mixKnob, outputLpfKnob;
    ScHpfControl scHpfControl;
    StyledButton kneeButton { "SOFT" }, detectorButton { "PEAK" }, typeButton { "3A" }, releaseModeButton { "AUTO" };
    BarButton previousButton { "<", makeMontserratFont (18.0f) }, nextButton { ">", makeMontserratFont (18.0f) },
        presetDisplay { "Default", makeMontserratFont (17.0f) }, slotAButton { "A", makeMontserratFont (18.0f) },
        slotBButton { "B", makeMontserratFont (18.0f) }, infoButton { "+", makeMontserratFont (21.0f) },
        bypassButton { "BYP", makeMontserratFont (18.0f) };
    InfoPanel infoPanel, v3Panel, linksPanel;
    ClickDismissOverlay clickDismissOverlay;
    juce::TextButton logoHitArea;
    BarButton safeButton { "SAFE", makeMontserratFont (15.0f) }, trafoButton { "TRAFO", makeMontserratFont (15.0f) },
        channelModeButton { "DUAL MONO", makeMontserratFont (15.0f) },
        autoGainButton { "AUTO GAIN", makeMontserratFont (15.0f) }, v3Button { "v3 OFF", makeMontserratFont (15.0f) };
    juce::Label v3ReadoutLabel;
    bool v3PanelShown = false;
    juce::Label versionLabel;
    BarButton manualButton { "MANUAL", makeMontserratFont (15.0f) },
        websiteButton { "WEBSITE", makeMontserratFont (15.0f) },
        shortcutsButton { "SHORTCUTS", makeMontserratFont (15.0f) };
    juce::Label hpfLabel, mixLabel, lpfLabel, detailLabel, driveLabel;
    EphemeralOverlay presetFlashOverlay, buttonFlashOverlay, slotFlashOverlay, releaseAutoOverlay;

    // The 18 attachments in slot order (sliders first, then buttons); each is a slider or
    // a button attachment, destroyed through its own type.
    enum AttachmentSlot
    {
        inputSlot, outputSlot, thresholdSlot, releaseSlot, claritySlot, detailSlot, toneSlot, depthSlot, driveSlot,
        outputHpfSlot, mixSlot, outputLpfSlot, bypassSlot, channelModeSlot, autoGainSlot, kneeSlot, detectorSlot,
        releaseModeSlot, numAttachmentSlots
    };
    std::array<std::shared_ptr<void>, numAttachmentSlots> attachments;

    VULedBar outputMeter;
    GRLedBar gainReductionMeter;
    std::unique_ptr<juce::KeyListener> keyListener;

private:
    bool focusGrabbed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TOLVAudioProcessorEditor)
};
