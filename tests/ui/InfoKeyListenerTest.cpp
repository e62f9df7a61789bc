// The window's single-key shortcuts: which key gives which command id, handed to the
// editor's command handler within the key dispatch, and the keys that are left alone.

#include "editor/TOLVAudioProcessorEditor.h"
#include "processor/TOLVAudioProcessor.h"
#include "ui/InfoKeyListener.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/InputEvents.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/** The real window, with its command handler noting the ids it receives. */
struct CommandRecordingEditor : public TOLVAudioProcessorEditor
{
    using TOLVAudioProcessorEditor::TOLVAudioProcessorEditor;
    // Takes the place of the editor's own handler, so a shortcut is noted without its command
    // being carried out. Repeated ids are kept, which lets the tests notice a command sent twice.
    void handleCommandMessage (int commandId) override { commands.push_back (commandId); }
    std::vector<int> commands;
};

constexpr auto shift = juce::ModifierKeys::shiftModifier;
constexpr auto ctrl = juce::ModifierKeys::ctrlModifier;
constexpr auto alt = juce::ModifierKeys::altModifier;

// Builds a key press whose key code is the lower-case letter while its text character keeps the
// case given: 'I' with shift has the code of 'i' and the text 'I'. Shift is not derived from the
// case, so callers pass it along with a capital.
juce::KeyPress letter (char c, int modifiers = 0)
{
    return juce::KeyPress ((int) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) c),
                           juce::ModifierKeys (modifiers), (juce::juce_wchar) c);
}

// Arrow keys type nothing, hence the text character 0.
juce::KeyPress arrow (int keyCode, int modifiers)
{
    return juce::KeyPress (keyCode, juce::ModifierKeys (modifiers), 0);
}

// One key and the command id expected for it, 0 meaning none. The name only serves failure
// messages.
struct KeyCase
{
    const char* name;
    juce::KeyPress key;
    int commandId;
};

// The letters give the same id in both cases, and the Ctrl and Alt entries show that those
// modifiers do not block a shortcut. The arrows are listed only with shift; without it they belong
// to the list below.
std::vector<KeyCase> shortcutKeys()
{
    return {
        { "i", letter ('i'), 0xA7C1 },
        { "Shift+I", letter ('I', shift), 0xA7C1 },
        { "a", letter ('a'), 0xA7C2 },
        { "Shift+A", letter ('A', shift), 0xA7C2 },
        { "b", letter ('b'), 0xA7C3 },
        { "Shift+B", letter ('B', shift), 0xA7C3 },
        { "Ctrl+b", letter ('b', ctrl), 0xA7C3 },
        { "c", letter ('c'), 0xA7C4 },
        { "C", letter ('C', shift), 0xA7C4 },
        { "p", letter ('p'), 0xA7CA },
        { "P", letter ('P', shift), 0xA7CA },
        { "m", letter ('m'), 0xA7C5 },
        { "Alt+Shift+M", letter ('M', alt | shift), 0xA7C5 },
        { "d", letter ('d'), 0xA7C6 },
        { "D", letter ('D', shift), 0xA7C6 },
        { "g", letter ('g'), 0xA7CD },
        { "G", letter ('G', shift), 0xA7CD },
        { "Shift+Right", arrow (juce::KeyPress::rightKey, shift), 0xA7CB },
        { "Shift+Ctrl+Right", arrow (juce::KeyPress::rightKey, shift | ctrl), 0xA7CB },
        { "Shift+Left", arrow (juce::KeyPress::leftKey, shift), 0xA7CC },
        { "Shift+Alt+Left", arrow (juce::KeyPress::leftKey, shift | alt), 0xA7CC },
    };
}

std::vector<KeyCase> keysThatAreNoShortcut()
{
    std::vector<KeyCase> keys {
        { "Right", arrow (juce::KeyPress::rightKey, 0), 0 },
        { "Left", arrow (juce::KeyPress::leftKey, 0), 0 },
        { "Ctrl+Right", arrow (juce::KeyPress::rightKey, ctrl), 0 },
        { "Shift+Up", arrow (juce::KeyPress::upKey, shift), 0 },
        { "Shift+Down", arrow (juce::KeyPress::downKey, shift), 0 },
        { "1", letter ('1'), 0 },
    };
    // The 18 letters left when the shortcut letters A, B, C, D, G, I, M and P are taken out, each
    // tried in both cases. A letter that becomes a shortcut has to move from here to the table
    // above.
    for (const auto c : juce::String ("EFHJKLNOQRSTUVWXYZ"))
    {
        keys.push_back ({ "lower", letter ((char) juce::CharacterFunctions::toLowerCase (c)), 0 });
        keys.push_back ({ "upper", letter ((char) c, shift), 0 });
    }
    return keys;
}

/** The window with the listener that it registers on itself. */
class InfoKeyListenerTest : public WindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE (editor.keyListener, nullptr);
        // Keys are sent to the focused component, so without focus on the editor no test here
        // would reach the listener.
        ASSERT_TRUE (shown.focus (editor));
    }

    // The order of these members matters: the editor is built on the processor, the listener
    // reference is read from the editor, and the window and the event sender are built on what
    // precedes them. Destruction runs the other way.
    TOLVAudioProcessor processor;
    CommandRecordingEditor editor { processor };
    juce::KeyListener& listener = *editor.keyListener;
    DesktopWindow shown { editor };
    InputEvents events { shown };
};
} // namespace

TEST_F (InfoKeyListenerTest, EachShortcutKeyHandsItsCommandToTheEditorBeforeTheKeyIsDone)
{
    for (const auto& c : shortcutKeys())
    {
        // Emptied for each key, so that the comparison below sees this key's command alone.
        editor.commands.clear();
        EXPECT_TRUE (events.pressKey (c.key)) << c.name;
        // Compared without pumping messages first, so a command that was merely posted would not
        // be there yet. The whole list is compared, so the id must also arrive exactly once.
        EXPECT_EQ (editor.commands, std::vector<int> { c.commandId }) << c.name;
    }
}

TEST_F (InfoKeyListenerTest, OtherKeysAreNotTaken)
{
    for (const auto& c : keysThatAreNoShortcut())
    {
        EXPECT_FALSE (events.pressKey (c.key)) << c.name << " " << c.key.getTextDescription();
        // Asks the mapping directly as well, so a refusal for some other reason, such as missing
        // focus, cannot hide a wrong id.
        EXPECT_EQ (QelDialog::InfoKeyListener::commandFor (c.key), 0) << c.key.getTextDescription();
    }
    // The list is never emptied in the loop, so one check covers every key.
    EXPECT_TRUE (editor.commands.empty());
}

TEST_F (InfoKeyListenerTest, NoKeyIsTakenWhileShortcutsAreSwitchedOffOrADialogIsOpen)
{
    // Sends every shortcut and expects each to be left unconsumed and no command to arrive.
    const auto refuseEveryShortcut = [this] (const char* situation)
    {
        for (const auto& c : shortcutKeys())
            EXPECT_FALSE (events.pressKey (c.key)) << situation << ": " << c.name;
        EXPECT_TRUE (editor.commands.empty()) << situation;
    };

    processor.uiShortcutsEnabled.store (false);
    refuseEveryShortcut ("shortcuts off");
    // Switched on again before the dialog case, which would otherwise pass without the dialog
    // count having any effect.
    processor.uiShortcutsEnabled.store (true);

    editor.openDialogCount.store (1);
    refuseEveryShortcut ("dialog open");
    editor.openDialogCount.store (0);

    // With both conditions lifted a shortcut works again, so the refusals came from them and did
    // not outlast them.
    EXPECT_TRUE (events.pressKey (letter ('b')));
    EXPECT_EQ (editor.commands, std::vector<int> { 0xA7C3 });
}

TEST_F (InfoKeyListenerTest, TypingIntoATextFieldTypesInsteadOfRunningCommands)
{
    juce::TextEditor field;
    field.setBounds (10, 10, 200, 24);
    editor.addAndMakeVisible (field);
    ASSERT_TRUE (shown.focus (field));

    events.pressKey (letter ('b'));
    events.pressKey (letter ('A', shift));
    // The text holds both letters in the case typed, so the keys reached the field although b and
    // A are shortcuts elsewhere.
    EXPECT_EQ (field.getText(), "bA");
    EXPECT_TRUE (editor.commands.empty());

    // A component inside a text field counts as the field.
    juce::Component insideField;
    insideField.setWantsKeyboardFocus (true);
    insideField.setBounds (0, 0, 20, 20);
    field.addAndMakeVisible (insideField);
    ASSERT_TRUE (shown.focus (insideField));
    // Calls the listener directly, naming the inner component as the origin of the key. That
    // component is no text editor itself, so the refusal has to come from looking at its parents.
    EXPECT_FALSE (listener.keyPressed (letter ('b'), &insideField));
    EXPECT_TRUE (editor.commands.empty());
    field.removeChildComponent (&insideField);
}

TEST (InfoKeyListener, AKeyAfterTheEditorIsGoneIsNotTaken)
{
    // Without the fixture the test sets up its own look and feel. Declared first, it outlives the
    // editor.
    ScopedGlobalLookAndFeel lookAndFeel;
    TOLVAudioProcessor processor;
    auto editor = std::make_unique<CommandRecordingEditor> (processor);
    // A listener apart from the one the editor registers on itself, so that it still exists after
    // the editor has been deleted.
    QelDialog::InfoKeyListener listener (*editor, *editor);
    editor.reset();

    // The key is an ordinary shortcut, so only the missing editor can be the reason for refusing
    // it. The listener has to notice this without using the reference it was given.
    EXPECT_FALSE (listener.keyPressed (letter ('b'), nullptr));
}
