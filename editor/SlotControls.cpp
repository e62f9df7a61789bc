/*
 * Connects the two slot buttons to a state menu and carries out its copy, paste and reset commands
 * on the processor. After a successful change the window's copies of the slot's path and dirty
 * flag are read again, then the button flashes. The menu is a call-out box that deletes itself, so
 * the window holds only safe pointers to it: one for the open menu and a list for those fading
 * out. Dismissal moves a menu from the first to the second, or discards everything at once when
 * the window is closing.
 */
#include "editor/TOLVAudioProcessorEditor.h"

#include "processor/TOLVAudioProcessor.h"
#include "ui/QelStateMenu.h"
#include "ui/StateClipboard.h"

#include <algorithm>

// The A/B slot controls: what the window keeps of each slot, refreshed from the processor,
// and the state menu that a right-button press on "A" or "B" opens.

namespace
{
constexpr int stateMenuWidth = 160;
constexpr int stateMenuHeight = 128;
// The menu tucks up under its button's lower edge.
constexpr int stateMenuLift = 12;
constexpr int stateMenuFadeMs = 250;

using SafeCallout = juce::Component::SafePointer<juce::CallOutBox>;
} // namespace

void TOLVAudioProcessorEditor::refreshSlotFromProcessor (int slot)
{
    // Clamped because the value indexes the two-element mirrors below.
    slot = juce::jlimit (0, 1, slot);
    // The processor reads the path under its state lock.
    slotPresetPaths[(size_t) slot] = processor.getSlotPresetPath (slot);
    slotDirtyMirror[(size_t) slot].store (processor.isSlotDirty (slot) ? 1 : 0);
    updatePresetDisplay();
}

void TOLVAudioProcessorEditor::ensureSlotBaseline (int slot)
{
    if (slot == 0 || slot == 1)
        processor.ensureSlotBase (slot);
}

bool TOLVAudioProcessorEditor::copyState (int slot)
{
    return copySlotToClipboard (processor, slot);
}

bool TOLVAudioProcessorEditor::pasteState (int slot)
{
    if (! pasteClipboardIntoSlot (processor, slot))
        return false;
    // Needed only after a successful paste; a failed one returns before the display is touched.
    refreshSlotFromProcessor (slot);
    return true;
}

//============================================================================== the menu
void TOLVAudioProcessorEditor::setupSlotMenus()
{
    // The buttons are members: the callbacks cannot outlive the window.
    openStateMenuA = [this] (const juce::MouseEvent&) { showStateMenu (0, slotAButton); };
    openStateMenuB = [this] (const juce::MouseEvent&) { showStateMenu (1, slotBButton); };
    slotAButton.onRightClick = openStateMenuA;
    slotBButton.onRightClick = openStateMenuB;
}

// Wraps a menu command so that it does nothing once the window is gone or closing. The safe
// pointer covers a deleted window, and isClosing covers one that still exists but is being taken
// down.
std::function<void()> TOLVAudioProcessorEditor::stateMenuAction (std::function<void (TOLVAudioProcessorEditor&)> action)
{
    // The menu outlives the window by a message or two, and its items may be clicked then.
    return [editor = juce::Component::SafePointer<TOLVAudioProcessorEditor> (this), act = std::move (action)]
    {
        if (editor != nullptr && ! editor->isClosing)
            act (*editor);
    };
}

void TOLVAudioProcessorEditor::showStateMenu (int slot, juce::Component& anchor)
{
    if (isClosing)
        return;
    slot = juce::jlimit (0, 1, slot);

    // A menu that is still showing starts its fade here, before stateMenuCallout is pointed at the
    // new box.
    if (auto* open = stateMenuCallout.getComponent(); open != nullptr && open->isShowing())
        dismissStateMenu();
    closePresetMenu();

    // The commands capture the slot by value, because they run long after this function has
    // returned.
    auto menu = std::make_unique<QelDialog::QelStateMenu> (
        slot == 0 ? "Copy A to B" : "Copy B to A", canPasteClipboard (processor),
        stateMenuAction ([slot] (auto& editor) { editor.copySlotToOther (slot); }),
        stateMenuAction ([slot] (auto& editor) {
            if (editor.copyState (slot))
                editor.flashStateButton (slot);
        }),
        stateMenuAction ([slot] (auto& editor) {
            if (editor.pasteState (slot))
                editor.flashStateButton (slot);
        }),
        stateMenuAction ([slot] (auto& editor) { editor.resetSlot (slot); }),
        stateMenuAction ([] (auto& editor) { editor.dismissStateMenu(); }));
    menu->setSize (stateMenuWidth, stateMenuHeight);

    // The button's bounds are converted to the window's coordinates, which the box needs as a
    // child of the window. A button ending at y = 40 gives an area ending at 28.
    const auto area = getLocalArea (&anchor, anchor.getLocalBounds()).translated (0, -stateMenuLift);
    // The box takes ownership of the menu and deletes itself after dismissal, so nothing here may
    // delete it.
    auto& callout = juce::CallOutBox::launchAsynchronously (std::move (menu), area, this);
    // The box only borrows the look-and-feel, so discardStateMenu has to clear it before the
    // window's object is destroyed.
    if (calloutLookAndFeel != nullptr)
        callout.setLookAndFeel (calloutLookAndFeel.get());
    callout.setArrowSize (0.0f);
    // The box placed itself with the border and arrow of the window's look-and-feel.
    callout.updatePosition (area, getLocalBounds());
    callout.addComponentListener (this);
    callout.setAlpha (0.0f);
    juce::Desktop::getInstance().getAnimator().fadeIn (&callout, stateMenuFadeMs);

    stateMenuCallout = &callout;
    restackOverlays();
}

void TOLVAudioProcessorEditor::copySlotToOther (int slot)
{
    // Gives 1 for slot 0 and 0 for slot 1, so the slot must already be in that range.
    const auto other = 1 - slot;
    if (! processor.copySlot (slot, other))
        return;
    // The target changed, not the source, so the target is refreshed and flashed.
    refreshSlotFromProcessor (other);
    flashStateButton (other);
}

void TOLVAudioProcessorEditor::resetSlot (int slot)
{
    if (! processor.resetSlotToDefault (slot))
        return;
    refreshSlotFromProcessor (slot);
    flashStateButton (slot);
}

//============================================================================== dismissal
void TOLVAudioProcessorEditor::dismissStateMenu()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr)
        return;

    // Components may be touched only on the message thread, so a call from elsewhere is posted
    // there. The window may be gone by the time it runs, hence the safe pointer.
    if (! messageManager->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([editor = juce::Component::SafePointer<TOLVAudioProcessorEditor> (this)] {
            if (editor != nullptr)
                editor->dismissStateMenu();
        });
        return;
    }

    auto* callout = stateMenuCallout.getComponent();
    // Cleared before any work on the box, so a nested or repeated call finds no open menu and
    // can't dismiss the same one twice.
    stateMenuCallout = nullptr;

    if (isClosing)
    {
        // Menus still fading hold the window's look-and-feel too: none may outlive it.
        discardFadingStateMenus();
        if (callout != nullptr)
        {
            // Stops the fade-in where it is; false means the box does not jump to its final state.
            juce::Desktop::getInstance().getAnimator().cancelAnimation (callout, false);
            callout->removeComponentListener (this);
            discardStateMenu (*callout);
        }
        return;
    }

    if (callout == nullptr)
        return;

    auto& desktopAnimator = juce::Desktop::getInstance().getAnimator();
    desktopAnimator.cancelAnimation (callout, false);
    // Removed before the box is hidden, so that the window is not notified of a change it makes
    // itself.
    callout->removeComponentListener (this);
    callout->setInterceptsMouseClicks (false, false);

    // A picture of the menu fades in its place; the menu itself is hidden at once.
    desktopAnimator.fadeOut (callout, stateMenuFadeMs);
    callout->setVisible (false);

    // Drops entries whose box has already been deleted, so the list does not grow with each menu
    // opened.
    fadingStateMenus.erase (std::remove_if (fadingStateMenus.begin(), fadingStateMenus.end(),
                                            [] (const SafeCallout& gone) { return gone == nullptr; }),
                            fadingStateMenus.end());
    fadingStateMenus.push_back (callout);
    // Waits as long as the fade takes, then discards the box. Both pointers are safe ones, since
    // the window or the box may disappear in the meantime.
    juce::Timer::callAfterDelay (stateMenuFadeMs,
                                 [editor = juce::Component::SafePointer<TOLVAudioProcessorEditor> (this),
                                  fading = SafeCallout (callout)]
                                 {
                                     // A window that closed meanwhile took its menus down with it.
                                     if (editor == nullptr || editor->isClosing || fading == nullptr)
                                         return;
                                     discardStateMenu (*fading.getComponent());
                                 });
}

// Detaches a box from the window and asks it to go. dismiss() only posts the request, so the box
// lives on for a moment; that is why the look-and-feel is cleared and the parent left first.
void TOLVAudioProcessorEditor::discardStateMenu (juce::CallOutBox& callout)
{
    callout.setLookAndFeel (nullptr);
    if (auto* parent = callout.getParentComponent())
        parent->removeChildComponent (&callout);
    callout.dismiss();
}

// Ends the pending fades at once for a closing window. Entries may already be null, and the
// delayed callbacks that still arrive return early because the window is closing or gone.
void TOLVAudioProcessorEditor::discardFadingStateMenus()
{
    auto& desktopAnimator = juce::Desktop::getInstance().getAnimator();
    for (auto& fading : fadingStateMenus)
    {
        if (auto* callout = fading.getComponent())
        {
            desktopAnimator.cancelAnimation (callout, false);
            discardStateMenu (*callout);
        }
    }
    fadingStateMenus.clear();
}
