// The A/B state menu in the window, opened with the right button on "A" or "B" through
// JUCE's event path: where it opens, its four actions on the processor's slots and the
// process's clipboard (shared by every window), what the window shows afterwards, its
// dismissal, and the window closing around it.

#include "parameters/ParameterIds.h"
#include "ui/QelStateMenu.h"
#include "ui/StateClipboard.h"
#include "ui/support/FlashChecks.h"
#include "ui/support/ShownEditorFixture.h"
#include "ui/support/SlotSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace
{
using SafeCallout = juce::Component::SafePointer<juce::CallOutBox>;

const juce::String kickAttack { "Factory/Kick Attack" };

/** Slot A of `processor` with a threshold of -30 dB and the path of a shipped preset,
    changed since its baseline. */
void giveSlotAChangedSettings (TOLVAudioProcessor& processor)
{
    processor.ensureSlotBase (0);
    setPlain (processor, ParameterIds::threshold, -30.0f);
    processor.setSlotPresetPath (0, kickAttack);
    processor.recomputeSlotDirty (0);
}

/** Clipboard contents that nothing can paste. */
struct UnusableClipboard
{
    const char* name;
    std::function<juce::MemoryBlock()> state;
};

juce::MemoryBlock foreignTree()
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OTHER_PLUGIN_STATE"), block);
    return block;
}

const UnusableClipboard unusableClipboards[] = {
    { "nothing copied yet", [] { return juce::MemoryBlock(); } },
    { "bytes that are no state", [] { return juce::MemoryBlock ("not a state at all", 18); } },
    { "another plug-in's tree", foreignTree },
};

void putOnClipboard (juce::MemoryBlock state)
{
    ClipboardContents contents;
    contents.stateData = std::move (state);
    writeClipboard (getStateClipboard(), std::move (contents));
}

/** Watches a state menu's box leave the window: whether the window's callout
    look-and-feel still existed then and whether the box still used it. */
class DetachWatch : public juce::ComponentListener
{
public:
    DetachWatch (juce::CallOutBox& box, juce::LookAndFeel* windowsLook)
        : watched (&box), look (windowsLook)
    {
        box.addComponentListener (this);
    }

    ~DetachWatch() override
    {
        if (auto* box = watched.getComponent())
            box->removeComponentListener (this);
    }

    void componentParentHierarchyChanged (juce::Component& box) override
    {
        if (box.getParentComponent() != nullptr || detached)
            return;
        detached = true;
        lookAliveThen = look != nullptr;
        stillUsedThen = look != nullptr && &box.getLookAndFeel() == look.get();
    }

    SafeCallout watched;
    juce::WeakReference<juce::LookAndFeel> look;
    bool detached = false, lookAliveThen = false, stillUsedThen = false;
};

class SlotControls : public ShownEditorFixture
{
protected:
    void SetUp() override
    {
        // Each test starts from a clipboard with nothing on it, as a fresh process has.
        putOnClipboard ({});
        ShownEditorFixture::SetUp();
        settle();
    }

    BarButton& slotButton (int slot) const { return slot == 0 ? editor->slotAButton : editor->slotBButton; }

    /** A right-button click on "A" (0) or "B" (1); the menu it opened, or none. */
    QelDialog::QelStateMenu* openMenu (int slot, InputEvents* input = nullptr, TOLVAudioProcessorEditor* window = nullptr)
    {
        auto* target = window != nullptr ? window : editor.get();
        auto& button = slot == 0 ? target->slotAButton : target->slotBButton;
        (input != nullptr ? *input : *events).click (button, InputEvents::right);
        return menuOf (target->stateMenuCallout.getComponent());
    }

    static QelDialog::QelStateMenu* menuOf (juce::CallOutBox* box)
    {
        return box != nullptr && box->getNumChildComponents() > 0
                   ? dynamic_cast<QelDialog::QelStateMenu*> (box->getChildComponent (0))
                   : nullptr;
    }

    /** The fades and the delayed dismissal, on JUCE's own timers. */
    static void letTheMenuGo() { pumpMessages (350); }

    /** Slot A, the active one, holds the defaults with the default path, unchanged, and
        the display shows it. */
    void expectSlotAAtDefaults()
    {
        EXPECT_FLOAT_EQ (plainOf (processor, ParameterIds::threshold), defaultOf (processor, ParameterIds::threshold));
        EXPECT_EQ (processor.getSlotPresetPath (0), "Factory/Default");
        EXPECT_FALSE (processor.isSlotDirty (0));
        EXPECT_EQ (editor->presetDisplay.getButtonText(), " Default ");
    }

    static int modalComponents() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }
};

} // namespace

TEST_F (SlotControls, ARightClickOpensTheSlotsMenuUnderItsButtonWithoutSwitching)
{
    const struct
    {
        int slot;
        const char* firstItem;
    } cases[] = { { 0, "Copy A to B" }, { 1, "Copy B to A" } };

    for (const auto& c : cases)
    {
        auto* menu = openMenu (c.slot);
        ASSERT_NE (menu, nullptr) << c.firstItem;
        EXPECT_EQ (menu->firstItemButton.getButtonText(), c.firstItem);
        EXPECT_FALSE (menu->pasteButton.isEnabled()) << "nothing was copied";

        // Under the button's area moved up by 12 pixels: it covers the button's lower edge.
        const auto& button = slotButton (c.slot);
        auto* box = editor->stateMenuCallout.getComponent();
        EXPECT_EQ (box->getParentComponent(), editor.get());
        EXPECT_EQ (box->getBounds(),
                   juce::Rectangle<int> (button.getBounds().getCentreX() - 80, button.getBottom() - 12, 160, 128));
        EXPECT_EQ (menu->getBounds(), juce::Rectangle<int> (0, 0, 160, 128));
        EXPECT_EQ (&box->getLookAndFeel(), editor->calloutLookAndFeel.get());

        // The right button selects nothing: slot A stays active.
        EXPECT_EQ (processor.getActiveSlot(), 0);
        EXPECT_TRUE (editor->slotAButton.selected);
        EXPECT_FALSE (editor->slotBButton.selected);
        EXPECT_FALSE (editor->slotFlashOverlay.isVisible());

        // Fading in from transparent on the desktop's animator, staying where it is.
        auto& desktopAnimator = juce::Desktop::getInstance().getAnimator();
        EXPECT_FLOAT_EQ (box->getAlpha(), 0.0f);
        EXPECT_TRUE (desktopAnimator.isAnimating (box));
        EXPECT_EQ (desktopAnimator.getComponentDestination (box), box->getBounds());

        editor->dismissStateMenu();
        EXPECT_EQ (editor->stateMenuCallout.getComponent(), nullptr);
        EXPECT_FALSE (box->isVisible()) << "hidden at once, its picture fading";
        letTheMenuGo();
    }
    EXPECT_EQ (modalComponents(), 0);
}

TEST_F (SlotControls, OpeningAgainReplacesTheOpenMenuAndAClickOutsideClosesIt)
{
    ASSERT_NE (openMenu (0), nullptr);
    const SafeCallout first (editor->stateMenuCallout.getComponent());
    editor->showStateMenu (1, editor->slotBButton);
    EXPECT_NE (editor->stateMenuCallout.getComponent(), first.getComponent());
    EXPECT_EQ (menuOf (editor->stateMenuCallout.getComponent())->firstItemButton.getButtonText(), "Copy B to A");
    letTheMenuGo();
    EXPECT_EQ (first.getComponent(), nullptr);

    // A press elsewhere in the window closes the menu, and the window forgets it.
    events->click (*editor, { 20.0f, 80.0f });
    letTheMenuGo();
    EXPECT_EQ (editor->stateMenuCallout.getComponent(), nullptr);
    EXPECT_EQ (modalComponents(), 0);
}

TEST_F (SlotControls, ADismissalFromAnotherThreadRunsOnTheMessageThread)
{
    ASSERT_NE (openMenu (0), nullptr);
    const SafeCallout box (editor->stateMenuCallout.getComponent());

    std::thread other ([this] { editor->dismissStateMenu(); });
    other.join();
    EXPECT_EQ (editor->stateMenuCallout.getComponent(), box.getComponent()) << "nothing done on that thread";

    letTheMenuGo();
    EXPECT_EQ (editor->stateMenuCallout.getComponent(), nullptr);
    EXPECT_EQ (box.getComponent(), nullptr);
}

TEST_F (SlotControls, ACopyInOneWindowPastesInAnotherInstancesWindow)
{
    giveSlotAChangedSettings (processor);
    auto* menu = openMenu (0);
    ASSERT_NE (menu, nullptr);
    events->click (menu->copyButton);
    EXPECT_TRUE (flashesOver (editor->slotFlashOverlay, editor->slotAButton));
    EXPECT_EQ (editor->stateMenuCallout.getComponent(), nullptr) << "the item closes the menu";
    letTheMenuGo();

    // A second instance of the plug-in, with its window elsewhere on the screen.
    TOLVAudioProcessor otherProcessor;
    std::unique_ptr<TOLVAudioProcessorEditor> otherEditor (
        dynamic_cast<TOLVAudioProcessorEditor*> (otherProcessor.createEditor()));
    ASSERT_NE (otherEditor, nullptr);
    {
        DesktopWindow otherWindow (*otherEditor, { 420, 500 });
        InputEvents otherEvents (otherWindow);

        auto* otherMenu = openMenu (1, &otherEvents, otherEditor.get());
        ASSERT_NE (otherMenu, nullptr);
        EXPECT_TRUE (otherMenu->pasteButton.isEnabled());
        otherEvents.click (otherMenu->pasteButton);

        EXPECT_EQ (otherProcessor.getSlotPresetPath (1), kickAttack);
        EXPECT_TRUE (otherProcessor.isSlotDirty (1));
        EXPECT_EQ (baselineOf (otherProcessor, 1), baselineOf (processor, 0));
        EXPECT_TRUE (flashesOver (otherEditor->slotFlashOverlay, otherEditor->slotBButton));

        otherEvents.click (otherEditor->slotBButton);
        EXPECT_FLOAT_EQ (plainOf (otherProcessor, ParameterIds::threshold), -30.0f);
        pumpMessages (350);
    }
    otherEditor.reset();
}

TEST_F (SlotControls, PasteIsDisabledForAClipboardThatHoldsNothingUsable)
{
    for (const auto& clipboard : unusableClipboards)
    {
        putOnClipboard (clipboard.state());
        auto* menu = openMenu (0);
        ASSERT_NE (menu, nullptr) << clipboard.name;
        EXPECT_FALSE (menu->pasteButton.isEnabled()) << clipboard.name;

        // A disabled item does not click: the menu stays and nothing changes.
        events->click (menu->pasteButton);
        EXPECT_NE (editor->stateMenuCallout.getComponent(), nullptr) << clipboard.name;
        EXPECT_FALSE (editor->slotFlashOverlay.isVisible()) << clipboard.name;
        EXPECT_FALSE (editor->pasteState (0)) << clipboard.name;
        EXPECT_FLOAT_EQ (plainOf (processor, ParameterIds::threshold), defaultOf (processor, ParameterIds::threshold)) << clipboard.name;

        editor->dismissStateMenu();
        letTheMenuGo();
    }
}

TEST_F (SlotControls, APasteIntoTheInactiveSlotLeavesTheLiveSettingsAndTheDisplay)
{
    TOLVAudioProcessor source;
    giveSlotAChangedSettings (source);
    ASSERT_TRUE (copySlotToClipboard (source, 0));
    const auto shownBefore = editor->presetDisplay.getButtonText();

    auto* menu = openMenu (1);
    ASSERT_NE (menu, nullptr);
    ASSERT_TRUE (menu->pasteButton.isEnabled());
    events->click (menu->pasteButton);

    EXPECT_FLOAT_EQ (plainOf (processor, ParameterIds::threshold), defaultOf (processor, ParameterIds::threshold));
    EXPECT_EQ (editor->presetDisplay.getButtonText(), shownBefore);
    EXPECT_EQ (editor->slotPresetPaths[1], kickAttack);
    EXPECT_TRUE (editor->slotDirtyMirrorOf (1));
    EXPECT_TRUE (flashesOver (editor->slotFlashOverlay, editor->slotBButton));
    letTheMenuGo();
}

TEST_F (SlotControls, APasteIntoTheActiveSlotAppliesItAndShowsItsChangedMark)
{
    TOLVAudioProcessor source;
    giveSlotAChangedSettings (source);
    ASSERT_TRUE (copySlotToClipboard (source, 0));

    auto* menu = openMenu (0);
    ASSERT_NE (menu, nullptr);
    events->click (menu->pasteButton);
    settle();

    EXPECT_FLOAT_EQ (plainOf (processor, ParameterIds::threshold), -30.0f);
    EXPECT_EQ (processor.getSlotPresetPath (0), kickAttack);
    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Kick Attack * ");
    EXPECT_TRUE (editor->slotDirtyMirrorOf (0));
    letTheMenuGo();
}

TEST_F (SlotControls, ResetLoadsTheDefaultsAndClearsTheMarkButKeepsTheBypass)
{
    giveSlotAChangedSettings (processor);
    setPlain (processor, ParameterIds::bypassOn, 1.0f);
    editor->refreshSlotFromProcessor (0);
    settle();
    ASSERT_EQ (editor->presetDisplay.getButtonText(), " Kick Attack * ");

    auto* menu = openMenu (0);
    ASSERT_NE (menu, nullptr);
    events->click (menu->resetButton);
    EXPECT_TRUE (flashesOver (editor->slotFlashOverlay, editor->slotAButton));
    settle();

    expectSlotAAtDefaults();
    EXPECT_FLOAT_EQ (plainOf (processor, ParameterIds::bypassOn), 1.0f);
    letTheMenuGo();
}

TEST_F (SlotControls, CopyToTheOtherSlotInBothDirections)
{
    giveSlotAChangedSettings (processor);
    editor->refreshSlotFromProcessor (0);

    // A to B: B takes A's settings, path, changed flag and baseline; "B" flashes.
    auto* menu = openMenu (0);
    ASSERT_NE (menu, nullptr);
    events->click (menu->firstItemButton);
    EXPECT_TRUE (flashesOver (editor->slotFlashOverlay, editor->slotBButton));
    EXPECT_EQ (processor.getSlotPresetPath (1), kickAttack);
    EXPECT_EQ (editor->slotPresetPaths[1], kickAttack);
    EXPECT_TRUE (processor.isSlotDirty (1));
    EXPECT_EQ (baselineOf (processor, 1), baselineOf (processor, 0));
    letTheMenuGo();
    settle();

    // B (reset meanwhile) to A, the active slot: the live settings and the display follow; "A" flashes.
    ASSERT_TRUE (processor.resetSlotToDefault (1));
    menu = openMenu (1);
    ASSERT_NE (menu, nullptr);
    events->click (menu->firstItemButton);
    EXPECT_TRUE (flashesOver (editor->slotFlashOverlay, editor->slotAButton));
    settle();
    expectSlotAAtDefaults();
    EXPECT_EQ (processor.getActiveSlot(), 0);
    letTheMenuGo();
}

TEST_F (SlotControls, TheStateMenuClosesThePresetMenu)
{
    juce::Component standInContent;
    standInContent.setSize (120, 80);
    juce::CallOutBox presetMenu (standInContent, editor->presetDisplay.getBounds(), editor.get());
    editor->presetMenuCallout = &presetMenu;

    ASSERT_NE (openMenu (0), nullptr);
    EXPECT_EQ (editor->presetMenuCallout.getComponent(), nullptr);
    editor->dismissStateMenu();
    letTheMenuGo();
}

TEST_F (SlotControls, OpeningThePresetMenuClosesTheStateMenu)
{
    const struct
    {
        const char* how;
        std::function<void()> openPresetMenu;
    } cases[] = {
        { "a click on the display", [this] { events->click (editor->presetDisplay); } },
        { "the P key",
          [this] {
              ASSERT_TRUE (shown->focus (*editor));
              EXPECT_TRUE (events->pressKey (juce::KeyPress ('p', 0, 'p')));
          } },
    };

    for (const auto& c : cases)
    {
        ASSERT_NE (openMenu (1), nullptr) << c.how;
        const SafeCallout stateMenu (editor->stateMenuCallout.getComponent());

        c.openPresetMenu();
        EXPECT_EQ (editor->stateMenuCallout.getComponent(), nullptr) << c.how;
        EXPECT_TRUE (stateMenu == nullptr || ! stateMenu->isVisible()) << "hidden at once; " << c.how;
        ASSERT_NE (editor->presetMenuCallout.getComponent(), nullptr) << c.how;
        EXPECT_TRUE (editor->presetMenuCallout->isShowing()) << c.how;

        letTheMenuGo();
        EXPECT_EQ (stateMenu.getComponent(), nullptr) << "gone after its fade; " << c.how;
        EXPECT_NE (editor->presetMenuCallout.getComponent(), nullptr) << "the preset menu stays; " << c.how;
        editor->closePresetMenu();
        letTheMenuGo();
        EXPECT_EQ (modalComponents(), 0) << c.how;
    }
}

TEST_F (SlotControls, ADialogPushedClosesTheStateMenu)
{
    ASSERT_NE (openMenu (1), nullptr);
    const SafeCallout box (editor->stateMenuCallout.getComponent());

    auto* dialog = editor->pushDialog (std::make_unique<juce::Component>());
    EXPECT_EQ (editor->stateMenuCallout.getComponent(), nullptr);
    ASSERT_NE (box.getComponent(), nullptr);
    EXPECT_FALSE (box->isVisible());
    bool takesClicks = true, childrenTakeClicks = true;
    box->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    EXPECT_FALSE (takesClicks || childrenTakeClicks) << "a fading menu takes no clicks";

    letTheMenuGo();
    EXPECT_EQ (box.getComponent(), nullptr) << "gone after its fade";
    editor->popDialog (dialog);
}

TEST_F (SlotControls, AnActionThatDestroysTheMenuLeavesTheWindowWorking)
{
    // A listener of the threshold takes the menu's box down while the reset applies the
    // defaults, as a host that reacts to the change may: the menu, its item and its
    // click function all go while that function runs.
    giveSlotAChangedSettings (processor);
    struct TakeDown : juce::AudioProcessorValueTreeState::Listener
    {
        SafeCallout box;
        void parameterChanged (const juce::String&, float) override
        {
            if (auto* b = box.getComponent())
            {
                // Its modal state ended, the box goes with the next messages: run them now.
                b->exitModalState (0);
                for (int i = 0; i < 100 && box != nullptr; ++i)
                    juce::dispatchNextMessageOnSystemQueue (true);
            }
        }
    } takeDown;

    auto* menu = openMenu (0);
    ASSERT_NE (menu, nullptr);
    takeDown.box = editor->stateMenuCallout.getComponent();
    processor.parameterState.addParameterListener (ParameterIds::threshold, &takeDown);
    events->click (menu->resetButton);
    processor.parameterState.removeParameterListener (ParameterIds::threshold, &takeDown);

    EXPECT_EQ (takeDown.box.getComponent(), nullptr);
    EXPECT_EQ (editor->stateMenuCallout.getComponent(), nullptr);
    EXPECT_FLOAT_EQ (plainOf (processor, ParameterIds::threshold), defaultOf (processor, ParameterIds::threshold));
    EXPECT_TRUE (flashesOver (editor->slotFlashOverlay, editor->slotAButton));

    // The mouse goes on working.
    letTheMenuGo();
    events->click (editor->slotBButton);
    EXPECT_EQ (processor.getActiveSlot(), 1);
}

TEST_F (SlotControls, ClosingTheWindowTakesItsMenusDownAtOnce)
{
    // Closing while the menu is open, while a dismissed one still fades (as a dialog or the
    // preset menu dismisses it), and right after an item was clicked.
    const struct
    {
        const char* moment;
        std::function<void (TOLVAudioProcessorEditor&, QelDialog::QelStateMenu&, InputEvents&)> before;
    } cases[] = {
        { "open", [] (auto&, auto&, auto&) {} },
        { "fading", [] (auto& window, auto&, auto&) { window.dismissStateMenu(); } },
        { "item clicked", [] (auto&, auto& menu, auto& input) { input.click (menu.copyButton); } },
    };

    for (const auto& c : cases)
    {
        if (editor == nullptr)
        {
            openWindow();
            shown = std::make_unique<DesktopWindow> (*editor);
            events = std::make_unique<InputEvents> (*shown);
            settle();
        }

        auto* menu = openMenu (1);
        ASSERT_NE (menu, nullptr) << c.moment;
        DetachWatch watch (*editor->stateMenuCallout.getComponent(), editor->calloutLookAndFeel.get());
        // The host closes the window before the next message.
        c.before (*editor, *menu, *events);
        ASSERT_NE (watch.watched.getComponent(), nullptr) << c.moment;
        closeWindow();
        EXPECT_TRUE (watch.detached) << c.moment;
        EXPECT_TRUE (watch.lookAliveThen) << "it left before the window's look-and-feel went; " << c.moment;
        EXPECT_FALSE (watch.stillUsedThen) << c.moment;

        // Dismissed at once: it goes with the next messages, and the delayed dismissal
        // finds nothing to do.
        pumpMessages (30);
        EXPECT_EQ (watch.watched.getComponent(), nullptr) << c.moment;
        EXPECT_EQ (modalComponents(), 0) << c.moment;
        letTheMenuGo();
    }
}
