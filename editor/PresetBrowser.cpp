/*
 * Keeps the list of presets, shows the active one's name, steps through the list and runs the
 * drop-down menu. The list is scanned on first need and again after a save or delete. Stepping and
 * choosing from the menu both end in loadPreset, and are refused while a load is busy. The menu is
 * a call-out box that JUCE owns, so this editor holds only a weak pointer to it; closePresetMenu
 * undoes what showPresetMenu attached and gives the buttons' hover back.
 */
#include "editor/TOLVAudioProcessorEditor.h"

#include "editor/PresetGrouping.h"
#include "editor/PresetListLookup.h"
#include "editor/PresetMenuRows.h"
#include "editor/PresetPaths.h"
#include "editor/PresetScan.h"
#include "processor/TOLVAudioProcessor.h"
#include "ui/PresetCalloutContent.h"

namespace
{
constexpr int menuGapBelowDisplay = 6;
constexpr int menuFadeInMs = 250;
// Two delays, as the box may be laid out after the first one has already put it back.
constexpr int firstReplaceDelayMs = 1;
constexpr int secondReplaceDelayMs = 30;
const juce::String defaultPresetPath { "Factory/Default" };
} // namespace

//============================================================================== list
void TOLVAudioProcessorEditor::rescanPresetList()
{
    // Without a library presetListBuilt stays false, so the next request tries again.
    if (presetLibrary == nullptr)
        return;

    presetList = scanPresetList (presetLibrary->getRootFolder());
    presetListBuilt = true;
}

juce::String TOLVAudioProcessorEditor::activePresetPath() const
{
    return slotPresetPaths[(size_t) processor.getActiveSlot()];
}

//============================================================================== display
void TOLVAudioProcessorEditor::updatePresetDisplay()
{
    // Stands until a list has been scanned, or when the scan found no presets.
    juce::String name ("Default");
    if (! presetList.empty())
    {
        const auto slot = (size_t) processor.getActiveSlot();
        auto path = slotPresetPaths[slot].trim();
        if (path.isEmpty() || findPresetIndex (presetList, path) < 0)
        {
            // Only the window's copy follows: the slot keeps the path it was given.
            const auto fallback = findPresetIndex (presetList, defaultPresetPath);
            // If the default isn't listed either, the index is -1 and the first entry is taken;
            // the list isn't empty here.
            path = presetList[(size_t) juce::jmax (fallback, 0)].path;
            slotPresetPaths[slot] = path;
        }

        juce::String category;
        // A path that can't be split is shown whole.
        if (! splitPresetPath (path, category, name))
            name = path;
        // The star marks a slot edited since its preset was loaded: "Default" becomes "Default *".
        if (slotDirtyMirrorOf ((int) slot))
            name += " *";
    }

    // The property holds the bare name, while the button text carries a space on both sides.
    presetDisplay.getProperties().set ("presetName", name);
    presetDisplay.setButtonText (" " + name + " ");
    presetDisplay.repaint();
}

//============================================================================== stepping
void TOLVAudioProcessorEditor::stepPreset (int direction)
{
    if (presetLoadBusy)
        return;
    if (! presetListBuilt)
        rescanPresetList();
    if (presetList.empty())
        return;

    auto path = activePresetPath().trim();
    if (path.isEmpty())
        path = presetList.front().path;

    // A path that isn't listed counts as index 0. The modulo wraps at both ends: with five
    // presets, a step of -1 from 0 gives 4, and a step of +1 from 4 gives 0.
    const auto i = juce::jmax (findPresetIndex (presetList, path), 0);
    loadPreset (presetList[(size_t) juce::negativeAwareModulo (i + direction, (int) presetList.size())].path);
}

//============================================================================== menu
std::array<BarButton*, 3> TOLVAudioProcessorEditor::presetBarButtons() noexcept
{
    return { &previousButton, &presetDisplay, &nextButton };
}

// The menu spans the bar from the left edge of the previous button to the right edge of the next
// one: edges at 100 and 340 give a width of 240. Its height comes from the same rows and open
// sections that makePresetMenuContent hands to the content, so the two must be built alike.
juce::Rectangle<int> TOLVAudioProcessorEditor::presetMenuBounds() const
{
    const auto x = previousButton.getX();
    const auto rows = buildPresetMenuRows (groupPresetsByCategory (presetList), activePresetPath());
    return { x, presetDisplay.getBottom() + menuGapBelowDisplay, nextButton.getRight() - x,
             presetMenuHeight (countVisibleMenuRows (rows, *expandedSections)) };
}

std::unique_ptr<QelDialog::PresetCalloutContent> TOLVAudioProcessorEditor::makePresetMenuContent (juce::Rectangle<int> bounds)
{
    const auto activePath = activePresetPath();
    // The box may outlive this editor, so the callbacks hold a weak pointer and look again at the
    // moment they run.
    const juce::Component::SafePointer<TOLVAudioProcessorEditor> self (this);

    auto content = std::make_unique<QelDialog::PresetCalloutContent> (
        buildPresetMenuRows (groupPresetsByCategory (presetList), activePath),
        [self] (const juce::String& path) {
            if (auto* editor = self.getComponent(); editor != nullptr && ! editor->isClosing)
                editor->loadPreset (path);
        },
        [self] {
            if (auto* editor = self.getComponent(); editor != nullptr && ! editor->isClosing)
                editor->requestSavePreset();
        },
        [self] {
            if (auto* editor = self.getComponent(); editor != nullptr && ! editor->isClosing)
                editor->requestDeletePreset();
        },
        presetMenuDeleteEnabled (activePath), expandedSections,
        [self] {
            // No check of isClosing here: closePresetMenu has its own way of dealing with a
            // closing editor.
            if (auto* editor = self.getComponent())
                editor->closePresetMenu();
        });

    content->setSize (bounds.getWidth(), bounds.getHeight());
    content->fixedTopLeft = bounds.getPosition();
    content->fixedWidth = juce::jmax (bounds.getWidth(), 1);
    content->hasFixedGeometry = true;
    return content;
}

// Keeps the whole bar lit while the menu is open. releasePresetBarHighlight takes the lock off
// again.
void TOLVAudioProcessorEditor::lockPresetBarHover()
{
    for (auto* button : presetBarButtons())
    {
        if (! button->hoverLocked)
        {
            button->hoverLocked = true;
            button->setHoverTarget (1.0f);
        }
    }
}

void TOLVAudioProcessorEditor::placePresetMenu (juce::Component::SafePointer<juce::CallOutBox> callout,
                                                juce::Rectangle<int> bounds)
{
    // A resize moves the content, on which the box places itself anew beside its target
    // area; the move that follows changes no size, so the box stays where it is put.
    if (auto* box = callout.getComponent())
    {
        box->setBounds (bounds);
        box->setTopLeftPosition (bounds.getPosition());
    }
}

// Opens the menu, or closes it when it is already open, so the same button does both.
void TOLVAudioProcessorEditor::showPresetMenu()
{
    dismissStateMenu();
    if (isClosing || presetLoadBusy)
        return;
    if (! presetListBuilt)
        rescanPresetList();
    if (presetLibrary == nullptr)
        return;

    if (presetMenuCallout != nullptr)
    {
        closePresetMenu();
        blockPresetMenuReopen();
        return;
    }

    const auto bounds = presetMenuBounds();
    auto content = makePresetMenuContent (bounds);
    // Taken before the move below, after which the box owns the content and the unique_ptr is
    // empty.
    auto* menuContent = content.get();
    lockPresetBarHover();

    // With this editor as parent the box becomes its child, so the bounds are in the editor's
    // coordinates. The target is only a strip one pixel high at the top of the menu.
    auto& callout = juce::CallOutBox::launchAsynchronously (std::move (content), bounds.withHeight (1), this);
    if (calloutLookAndFeel != nullptr)
        callout.setLookAndFeel (calloutLookAndFeel.get());
    callout.setArrowSize (0.0f);
    callout.addComponentListener (this);
    placePresetMenu (&callout, bounds);
    menuContent->fixedTopLeft = bounds.getPosition();
    menuContent->fixedWidth = juce::jmax (bounds.getWidth(), 1);
    menuContent->hasFixedGeometry = true;

    // The box places itself anew when it has been laid out; put it back afterwards.
    const juce::Component::SafePointer<juce::CallOutBox> weakCallout (&callout);
    // The user may dismiss the box before either delay is over; the weak pointer then makes the
    // call do nothing.
    juce::Timer::callAfterDelay (firstReplaceDelayMs, [weakCallout, bounds] { placePresetMenu (weakCallout, bounds); });
    juce::Timer::callAfterDelay (secondReplaceDelayMs, [weakCallout, bounds] { placePresetMenu (weakCallout, bounds); });

    // The animator's fadeIn skips a component that is already visible at full alpha, so it has to
    // start from zero.
    callout.setAlpha (0.0f);
    juce::Desktop::getInstance().getAnimator().fadeIn (&callout, menuFadeInMs);
    presetMenuCallout = &callout;
    restackOverlays();
}

void TOLVAudioProcessorEditor::closePresetMenu()
{
    // No message manager means JUCE is shutting down, and there is nothing left to post to or
    // animate.
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return;

    // Components may only be touched on the message thread, so a call from another thread is
    // posted there and comes back through this method.
    if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        const juce::Component::SafePointer<TOLVAudioProcessorEditor> self (this);
        juce::MessageManager::callAsync ([self] {
            if (auto* editor = self.getComponent())
                editor->closePresetMenu();
        });
        return;
    }

    if (auto* callout = presetMenuCallout.getComponent())
    {
        juce::Desktop::getInstance().getAnimator().cancelAnimation (callout, true);
        // The editor lets go of the box before dismissing it: it is not told of a closing it
        // started itself, and a box that JUCE deletes later no longer points at the editor's look
        // and feel.
        callout->removeComponentListener (this);
        callout->setLookAndFeel (nullptr);
        callout->dismiss();
    }
    // Cleared before the highlight is released, since releasePresetBarHighlight gives up as long
    // as this pointer leads to a showing box.
    presetMenuCallout = nullptr;

    if (isClosing)
    {
        for (auto* button : presetBarButtons())
            button->repaint();
        return;
    }
    releasePresetBarHighlight();
}
