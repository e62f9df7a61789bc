// The window's commands: each id handed to the command handler, as the keyboard
// shortcuts hand them, and what the host and the window show afterwards; the ids that
// are no command; and the commands once more through real key presses.

#include "ui/EditorCommand.h"
#include "editor/PresetListLookup.h"
#include "parameters/ParameterIds.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/EditorFixture.h"
#include "ui/support/FlashChecks.h"
#include "ui/support/HostRecorder.h"
#include "ui/support/InputEvents.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Editor = TOLVAudioProcessorEditor;

// One row for each command: the id handed to the handler, the single parameter that may see a
// gesture, and a check of what the window and processor show. The checks are lambdas without
// captures, because only those convert to a plain function pointer, so a row can use nothing but
// the editor and processor passed to it.
struct CommandCase
{
    const char* name;
    int id;
    // Null means that no gesture may begin on any parameter; the loop then skips the counts for a
    // single parameter.
    const char* gesturedParameter; // the one parameter the host sees a gesture on
    // Runs straight after the command, before any messages are pumped, so it may only expect
    // effects that the handler brings about at once.
    void (*check) (Editor&, TOLVAudioProcessor&);
};

// The rows run in order against one processor; between them only the slot goes back to A and the
// window is reopened. Parameter values carry over, so a toggling row relies on being the first to
// touch its parameter: a second bypass row would read 0.0, not 1.0.
const CommandCase commandCases[] = {
    { "info panel", EditorCommand::toggleInfoPanel, nullptr,
      [] (Editor& e, TOLVAudioProcessor& p)
      {
          EXPECT_TRUE (e.infoPanel.isVisible());
          EXPECT_TRUE (e.infoButton.getToggleState());
          EXPECT_EQ (e.infoButton.getButtonText(), "-");
          // The processor keeps this flag beyond the window's life, so the windows opened for the
          // later rows start with the info panel already shown.
          EXPECT_TRUE (p.uiInfoPanelVisible.load());
          EXPECT_TRUE (flashesOver (e.buttonFlashOverlay, e.infoButton));
      } },
    { "swap slots", EditorCommand::swapStates, nullptr,
      [] (Editor& e, TOLVAudioProcessor& p)
      {
          // Slots are numbered from 0, so A is 0 and B is 1. Each row starts in A, and one swap
          // therefore ends at 1.
          EXPECT_EQ (p.getActiveSlot(), 1);
          EXPECT_TRUE (e.slotBButton.selected);
          EXPECT_FALSE (e.slotAButton.selected);
      } },
    { "bypass", EditorCommand::toggleBypass, ParameterIds::bypassOn,
      [] (Editor& e, TOLVAudioProcessor& p)
      {
          // The raw value is the parameter's own, not a normalised one. A switch holds exactly 0
          // or 1, so comparing floats for equality is fine here.
          EXPECT_EQ (p.parameterState.getRawParameterValue (ParameterIds::bypassOn)->load(), 1.0f);
          EXPECT_TRUE (e.bypassButton.getToggleState());
          EXPECT_FALSE (e.buttonFlashOverlay.isVisible()) << "a key is no click on BYP";
      } },
    { "copy to the other slot", EditorCommand::copyStateToOther, nullptr,
      [] (Editor& e, TOLVAudioProcessor& p)
      {
          // Slot A had a change: B is now A, changed mark included.
          EXPECT_TRUE (p.isSlotDirty (1));
          // The editor keeps its own copy of the changed mark and the preset path of each slot.
          // Both have to agree with the processor as soon as the command returns, without waiting
          // for a timer.
          EXPECT_TRUE (e.slotDirtyMirrorOf (1));
          EXPECT_EQ (e.slotPresetPaths[1], p.getSlotPresetPath (0));
          EXPECT_TRUE (flashesOver (e.slotFlashOverlay, e.slotBButton));
          // Read before any animation step has run, so this is the full count that the copy
          // command starts with.
          EXPECT_EQ (e.slotFlashOverlay.flashesLeft, 2);
      } },
    { "compressor type", EditorCommand::cycleCompressorType, ParameterIds::mode,
      [] (Editor& e, TOLVAudioProcessor&) { EXPECT_EQ (e.compressorTypeIndex(), 1); } },
    { "channel mode", EditorCommand::toggleChannelMode, ParameterIds::dualMono,
      [] (Editor& e, TOLVAudioProcessor& p)
      {
          EXPECT_EQ (p.parameterState.getRawParameterValue (ParameterIds::dualMono)->load(), 1.0f);
          EXPECT_TRUE (flashesOver (e.buttonFlashOverlay, e.channelModeButton));
          // The channel-mode button is a child of the info panel, and child bounds are relative to
          // the parent. The overlay therefore has to move into the same panel to lie over the
          // button.
          EXPECT_EQ (e.buttonFlashOverlay.getParentComponent(), &e.infoPanel);
      } },
    { "preset menu", EditorCommand::togglePresetMenu, nullptr,
      [] (Editor& e, TOLVAudioProcessor&)
      {
          // No menu was open: nothing to close, so reopening is not blocked.
          EXPECT_FALSE (e.isPresetMenuReopenBlocked());
          EXPECT_FALSE (e.buttonFlashOverlay.isVisible());
      } },
    { "next preset", EditorCommand::nextPreset, nullptr,
      [] (Editor& e, TOLVAudioProcessor&) { EXPECT_TRUE (flashesOver (e.buttonFlashOverlay, e.nextButton)); } },
    { "previous preset", EditorCommand::previousPreset, nullptr,
      [] (Editor& e, TOLVAudioProcessor&) { EXPECT_TRUE (flashesOver (e.buttonFlashOverlay, e.previousButton)); } },
    { "v3 panel", EditorCommand::toggleV3Panel, nullptr,
      [] (Editor& e, TOLVAudioProcessor&)
      {
          EXPECT_TRUE (e.v3PanelShown);
          EXPECT_TRUE (e.v3Panel.isVisible());
          // JUCE paints children in index order, so the last index is the front. The panel has to
          // come up over everything else in the window.
          EXPECT_EQ (e.getIndexOfChildComponent (&e.v3Panel), e.getNumChildComponents() - 1);
      } },
};

/** Whatever a command could change in the window, for telling that nothing did. */
struct WindowState
{
    // Copies each value at construction and keeps no reference to the editor, so a snapshot taken
    // before a command stays as it was while the window changes.
    explicit WindowState (Editor& e)
        : infoShown (e.infoPanel.isVisible())
        , v3Shown (e.v3PanelShown)
        , activeSlot (e.processor.getActiveSlot())
        , flashing (e.buttonFlashOverlay.isVisible() || e.slotFlashOverlay.isVisible())
        , shortcuts (e.processor.uiShortcutsEnabled.load())
        , presetText (e.presetDisplay.getButtonText())
    {
    }

    // A field added to the snapshot must be added here too, or a change in it goes unnoticed.
    // Parameter values are not part of the comparison; tests that care about them ask the host
    // recorder or read them separately.
    bool operator== (const WindowState& o) const
    {
        return infoShown == o.infoShown && v3Shown == o.v3Shown && activeSlot == o.activeSlot && flashing == o.flashing &&
               shortcuts == o.shortcuts && presetText == o.presetText;
    }

    bool infoShown, v3Shown;
    int activeSlot;
    // One flag stands for both flash overlays, so snapshots match only if both are taken at rest
    // or both during a flash.
    bool flashing, shortcuts;
    juce::String presetText;
};

// Starts each test with slot A changed and slot B untouched, the window settled and the host's
// record empty, so whatever is recorded afterwards comes from the test itself.
class EditorCommands : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // A change in slot A, so that a copy to B shows.
        setParameter (ParameterIds::threshold, -30.0f);
        settle();
        // Has to come last: the threshold change above is itself reported to the host and would
        // spoil the tests that expect no parameter to be touched.
        host.clear();
    }

    // Built on the base fixture's processor. As a member of the derived class it is created after
    // that processor and destroyed before it.
    HostRecorder host { processor };
};
} // namespace

TEST_F (EditorCommands, EachCommandDoesItsOneThingAndChangesParametersAsOneHostGesture)
{
    for (const auto& c : commandCases)
    {
        SCOPED_TRACE (c.name);
        // The swap row leaves B active, so the slot is set back before the window is built from
        // the processor's state. The new window also drops any flash from the row before, which
        // the bypass and preset menu rows need, as they expect the overlay hidden.
        processor.switchToSlotA();
        openWindow();
        settle();
        // Reopening and settling must not count towards the command's gestures.
        host.clear();

        editor->handleCommandMessage (c.id);

        c.check (*editor, processor);
        if (c.gesturedParameter == nullptr)
        {
            EXPECT_EQ (host.gesturesBegun(), 0);
            continue;
        }

        // One begin, one change and one end make up a complete gesture, which a host can record as
        // a single step.
        const auto heard = host.of (processor.parameterState, c.gesturedParameter);
        EXPECT_EQ (heard.begins, 1);
        EXPECT_EQ (heard.ends, 1);
        EXPECT_EQ (heard.changes, 1);
        // The total covers all parameters. With one begin already found on the expected parameter,
        // a total of 1 leaves none for the others.
        EXPECT_EQ (host.gesturesBegun(), 1) << "gestures on other parameters";
    }
}

TEST_F (EditorCommands, IdsThatAreNoCommandDoNothing)
{
    // Taken once for all ids: since none may change anything, the same snapshot has to match after
    // each of them.
    const WindowState before (*editor);
    for (int id : { 0, -1, 0xA7C0, 0xA7C7, 0xA7C8, 0xA7C9, 0xA7CE, 0xA7D0, 0x2f3f4f99 })
    {
        editor->handleCommandMessage (id);
        EXPECT_EQ (host.parametersTouched(), 0) << std::hex << id;
        EXPECT_TRUE (WindowState (*editor) == before) << std::hex << id;
    }
}

// Sets the closing flag on a window that is still alive, so that the effect of each command, or
// the lack of it, can still be looked at.
TEST_F (EditorCommands, NoCommandActsWhileTheWindowCloses)
{
    const WindowState before (*editor);
    editor->isClosing = true;
    for (const auto& c : commandCases)
        editor->handleCommandMessage (c.id);
    // Put back so that the fixture takes down the window from its usual state.
    editor->isClosing = false;

    EXPECT_EQ (host.parametersTouched(), 0);
    EXPECT_TRUE (WindowState (*editor) == before);
}

TEST_F (EditorCommands, TheCompressorTypeCommandCyclesThroughAllFourTypes)
{
    // The index starts at 0, so the first three presses give 1, 2 and 3, the fourth wraps to 0,
    // and the fifth shows that the cycle goes on.
    for (int expected : { 1, 2, 3, 0, 1 })
    {
        editor->handleCommandMessage (EditorCommand::cycleCompressorType);
        EXPECT_EQ (editor->compressorTypeIndex(), expected);
    }
    // Five presses are five separate gestures; they are not merged into one.
    EXPECT_EQ (host.of (processor.parameterState, ParameterIds::mode).begins, 5);
}

TEST_F (EditorCommands, TogglingCommandsUndoThemselvesTheSecondTime)
{
    for (int id : { (int) EditorCommand::toggleBypass, (int) EditorCommand::toggleChannelMode, (int) EditorCommand::swapStates,
                    (int) EditorCommand::toggleV3Panel, (int) EditorCommand::toggleInfoPanel })
    {
        const WindowState before (*editor);
        // The window snapshot holds no parameter values, so the two that these commands change are
        // remembered beside it.
        const auto bypass = processor.parameterState.getRawParameterValue (ParameterIds::bypassOn)->load();
        const auto dual = processor.parameterState.getRawParameterValue (ParameterIds::dualMono)->load();
        editor->handleCommandMessage (id);
        editor->handleCommandMessage (id);
        // The snapshot includes whether a flash is showing, and the commands start flashes.
        // Without settling, the window would differ from before although both toggles had undone
        // each other.
        settle();
        EXPECT_TRUE (WindowState (*editor) == before) << std::hex << id;
        EXPECT_EQ (processor.parameterState.getRawParameterValue (ParameterIds::bypassOn)->load(), bypass);
        EXPECT_EQ (processor.parameterState.getRawParameterValue (ParameterIds::dualMono)->load(), dual);
    }
}

TEST_F (EditorCommands, TheInfoPanelFadesInAndOutAndTheFlashRestartsOnEachPress)
{
    editor->handleCommandMessage (EditorCommand::toggleInfoPanel);
    EXPECT_TRUE (editor->infoPanel.isVisible());
    // The panel counts as visible from the first moment while its alpha is still climbing, so
    // visibility alone would not show that it fades.
    EXPECT_LT (editor->infoPanel.getAlpha(), 0.5f) << "the panel fades in";
    runAnimations (*editor, clock, 100);
    const auto flashMidway = editor->buttonFlashOverlay.getAlpha();
    // The flash has to be partly visible here; otherwise the alpha of 0 after the next press would
    // not prove that it started over.
    EXPECT_GT (flashMidway, 0.0f);

    // At once again: the panel goes, and the flash starts over from nothing.
    editor->handleCommandMessage (EditorCommand::toggleInfoPanel);
    // Hiding shows in isVisible at once, with no time passing first.
    EXPECT_FALSE (editor->infoPanel.isVisible());
    EXPECT_EQ (editor->infoButton.getButtonText(), "+");
    EXPECT_FALSE (processor.uiInfoPanelVisible.load());
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->infoButton));
    EXPECT_EQ (editor->buttonFlashOverlay.getAlpha(), 0.0f);

    editor->handleCommandMessage (EditorCommand::toggleInfoPanel);
    pumpMessages (400); // the desktop's animator runs on the real clock
    // Shown again soon after being hidden, the panel still has to end fully opaque and not be left
    // at some value in between.
    EXPECT_EQ (editor->infoPanel.getAlpha(), 1.0f);
}

TEST_F (EditorCommands, ACopyThatTheProcessorRefusesShowsNothing)
{
    // A live tree with an element that no slot document may hold cannot be exported.
    processor.parameterState.state.appendChild (juce::ValueTree ("FOREIGN"), nullptr);
    // Remembered before the command, as a refused copy must leave both the path of B and the
    // display text alone.
    const auto pathOfB = editor->slotPresetPaths[1];
    const auto display = editor->presetDisplay.getButtonText();

    editor->handleCommandMessage (EditorCommand::copyStateToOther);

    EXPECT_FALSE (editor->slotFlashOverlay.isVisible());
    // Slot A is marked as changed by the set-up, so a copy that went through would have set this
    // mark on B.
    EXPECT_FALSE (processor.isSlotDirty (1));
    EXPECT_FALSE (editor->slotDirtyMirrorOf (1));
    EXPECT_EQ (editor->slotPresetPaths[1], pathOfB);
    EXPECT_EQ (editor->presetDisplay.getButtonText(), display);
}

TEST_F (EditorCommands, TheChannelModeCommandDoesNothingOnAMonoBus)
{
    // The window closes before the bus layout changes, so the one opened below is built on a mono
    // processor.
    editor.reset();
    processor.setPlayConfigDetails (1, 1, 48000.0, 512);
    // One mono input bus and one mono output bus. Were the layout refused, the rest would run on
    // another layout and prove nothing about mono.
    ASSERT_TRUE (processor.setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } }));
    openWindow();
    host.clear();

    editor->handleCommandMessage (EditorCommand::toggleChannelMode);

    EXPECT_EQ (host.parametersTouched(), 0);
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible());
}

TEST_F (EditorCommands, ASlotSwapBringsTheOtherSlotsPathAndChangedMarkToTheDisplay)
{
    // Goes to slot B while A is active, so the display has to stay on A until the swap.
    processor.setSlotPresetPath (1, "Factory/Vocal Push");
    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Default * ");

    editor->handleCommandMessage (EditorCommand::swapStates);
    EXPECT_EQ (editor->slotPresetPaths[1], "Factory/Vocal Push");
    // The display shows only the last part of the path, with a space on either side:
    // "Factory/Vocal Push" becomes " Vocal Push ". There is no star because slot B has had no
    // change.
    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Vocal Push ");
    // The swap brings slot B's own parameter values along too, not just its name.
    EXPECT_NE (processor.parameterState.getRawParameterValue (ParameterIds::threshold)->load(), -30.0f);

    editor->handleCommandMessage (EditorCommand::swapStates);
    EXPECT_EQ (editor->presetDisplay.getButtonText(), " Default * ");
    EXPECT_EQ (processor.parameterState.getRawParameterValue (ParameterIds::threshold)->load(), -30.0f);
}

//============================================================================== real keys
namespace
{
// The key code is made lower case while the text character keeps its case, so letter ('B') has the
// code of b and the text B. A capital does not bring shift with it; the caller passes that as a
// modifier.
juce::KeyPress letter (char c, int modifiers = 0)
{
    return juce::KeyPress ((int) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) c), juce::ModifierKeys (modifiers),
                           (juce::juce_wchar) c);
}

// Builds a key without a text character. A modifiers argument replaces the default shift instead
// of adding to it: passing 0 gives the bare key, and shift with ctrl needs both flags.
juce::KeyPress shifted (int keyCode, int modifiers = juce::ModifierKeys::shiftModifier)
{
    return juce::KeyPress (keyCode, juce::ModifierKeys (modifiers), 0);
}

// Puts the editor in a real desktop window with keyboard focus, so a key takes the whole way to
// its command instead of the handler being called directly.
class EditorKeys : public EditorCommands
{
protected:
    void SetUp() override
    {
        EditorCommands::SetUp();
        window = std::make_unique<DesktopWindow> (*editor);
        keys = std::make_unique<InputEvents> (*window);
        // Keys go to whatever has the focus. A fatal failure here makes the test framework skip
        // the test body, so no test presses keys into an unfocused window.
        ASSERT_TRUE (window->focus (*editor));
        host.clear();
    }

    void TearDown() override
    {
        // Reverse order of creation: the key source was built on the window, and the window on the
        // editor, which is still alive at this point.
        keys.reset();
        window.reset();
    }

    float bypass() const { return processor.parameterState.getRawParameterValue (ParameterIds::bypassOn)->load(); }

    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<InputEvents> keys;
};
} // namespace

TEST_F (EditorKeys, LettersInEitherCaseAndWithAnyModifiersRunTheirCommands)
{
    constexpr auto shift = juce::ModifierKeys::shiftModifier;
    constexpr auto ctrl = juce::ModifierKeys::ctrlModifier;
    constexpr auto alt = juce::ModifierKeys::altModifier;

    EXPECT_TRUE (keys->pressKey (letter ('b')));
    EXPECT_EQ (bypass(), 1.0f);
    EXPECT_TRUE (keys->pressKey (letter ('B', shift)));
    EXPECT_EQ (bypass(), 0.0f);
    EXPECT_TRUE (keys->pressKey (letter ('b', ctrl | alt)));
    EXPECT_EQ (bypass(), 1.0f);
    // Bypass went on, off and on again, so each of the three presses was a gesture of its own.
    EXPECT_EQ (host.of (processor.parameterState, ParameterIds::bypassOn).begins, 3);
    EXPECT_EQ (host.of (processor.parameterState, ParameterIds::bypassOn).ends, 3);

    EXPECT_TRUE (keys->pressKey (letter ('M', shift | ctrl)));
    EXPECT_EQ (editor->compressorTypeIndex(), 1);
}

TEST_F (EditorKeys, ShiftWithTheArrowsStepsThroughPresetsAndTheArrowsAloneDoNot)
{
    const auto& list = editor->presetList;
    const auto start = processor.getSlotPresetPath (0);
    const auto index = findPresetIndex (list, start);
    // A negative index would mean that the current preset is not in the list, and the neighbour
    // worked out below would be meaningless.
    ASSERT_GE (index, 0);

    // False means that the window did not take the key; a bare arrow is left for others to use.
    EXPECT_FALSE (keys->pressKey (shifted (juce::KeyPress::rightKey, 0)));
    EXPECT_FALSE (editor->buttonFlashOverlay.isVisible());
    EXPECT_EQ (host.parametersTouched(), 0);

    EXPECT_TRUE (keys->pressKey (shifted (juce::KeyPress::rightKey)));
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->nextButton));
    // The modulo wraps past the end: from the last of 10 presets, index 9, the next is 10 % 10 =
    // 0, the first.
    EXPECT_EQ (processor.getSlotPresetPath (0), list[(size_t) (index + 1) % list.size()].path);
    EXPECT_TRUE (
        keys->pressKey (shifted (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier)));
    EXPECT_TRUE (flashesOver (editor->buttonFlashOverlay, editor->previousButton));
    EXPECT_EQ (processor.getSlotPresetPath (0), start);
}

TEST_F (EditorKeys, KeysStillReachTheCommandsWhileTheInfoPanelHasTheFocusAndAfterItHides)
{
    ASSERT_TRUE (keys->pressKey (letter ('i')));
    ASSERT_TRUE (editor->infoPanel.isVisible());
    // The argument true also accepts focus on a child of the panel.
    EXPECT_TRUE (editor->infoPanel.hasKeyboardFocus (true));

    EXPECT_TRUE (keys->pressKey (letter ('b')));
    EXPECT_EQ (bypass(), 1.0f);

    ASSERT_TRUE (keys->pressKey (letter ('i')));
    ASSERT_FALSE (editor->infoPanel.isVisible());
    // Hiding the focused panel must not leave the keyboard without a receiver, or this press would
    // be lost and bypass would stay at 1.
    EXPECT_TRUE (keys->pressKey (letter ('b')));
    EXPECT_EQ (bypass(), 0.0f);
}

TEST_F (EditorKeys, WithTheShortcutSwitchOffOrATextFieldFocusedKeysDoNothing)
{
    processor.uiShortcutsEnabled.store (false);
    // Taken after the switch is turned off, because the snapshot includes the switch itself.
    const WindowState before (*editor);
    for (const auto& key :
         { letter ('b'), letter ('I', juce::ModifierKeys::shiftModifier), letter ('a'), shifted (juce::KeyPress::rightKey) })
        EXPECT_FALSE (keys->pressKey (key));
    EXPECT_EQ (host.parametersTouched(), 0);
    EXPECT_TRUE (WindowState (*editor) == before);
    // On again, so that in the second half only the focused text field can be what holds the
    // commands back.
    processor.uiShortcutsEnabled.store (true);

    juce::TextEditor field;
    field.setBounds (300, 420, 200, 24);
    editor->addAndMakeVisible (field);
    ASSERT_TRUE (window->focus (field));
    keys->pressKey (letter ('b'));
    keys->pressKey (letter ('M', juce::ModifierKeys::shiftModifier));
    // The letters arrive as text with their case kept, so they were typed and not taken as
    // commands.
    EXPECT_EQ (field.getText(), "bM");
    EXPECT_EQ (host.parametersTouched(), 0);
    // The editor does not own the field, which lives on this test's stack.
    editor->removeChildComponent (&field);
}
