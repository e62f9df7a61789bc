#include "ui/InfoKeyListener.h"

#include "ui/EditorCommand.h"

namespace QelDialog
{
namespace
{
    struct LetterCommand
    {
        juce::juce_wchar upper;
        int commandId;
    };

    // Tested in this order.
    constexpr LetterCommand letterCommands[] = {
        { 'I', EditorCommand::toggleInfoPanel },     { 'A', EditorCommand::swapStates },
        { 'B', EditorCommand::toggleBypass },        { 'C', EditorCommand::copyStateToOther },
        { 'P', EditorCommand::togglePresetMenu },    { 'M', EditorCommand::cycleCompressorType },
        { 'D', EditorCommand::toggleChannelMode },   { 'G', EditorCommand::toggleV3Panel },
    };

    int letterCommandFor (juce::juce_wchar character) noexcept
    {
        for (const auto& letter : letterCommands)
            if (character == letter.upper || character == letter.upper - 'A' + 'a')
                return letter.commandId;
        return 0;
    }

    int arrowCommandFor (const juce::KeyPress& key) noexcept
    {
        if (! key.getModifiers().isShiftDown())
            return 0;
        if (key.getKeyCode() == juce::KeyPress::rightKey)
            return EditorCommand::nextPreset;
        if (key.getKeyCode() == juce::KeyPress::leftKey)
            return EditorCommand::previousPreset;
        return 0;
    }

    bool textFieldHasFocus()
    {
        for (auto* c = juce::Component::getCurrentlyFocusedComponent(); c != nullptr; c = c->getParentComponent())
            if (dynamic_cast<juce::TextEditor*> (c) != nullptr)
                return true;
        return false;
    }
} // namespace

InfoKeyListener::InfoKeyListener (juce::Component& window, const ShortcutTarget& t) : editor (&window), target (t) {}

InfoKeyListener::~InfoKeyListener() = default;

int InfoKeyListener::commandFor (const juce::KeyPress& key) noexcept
{
    if (const auto letter = letterCommandFor (key.getTextCharacter()); letter != 0)
        return letter;
    return arrowCommandFor (key);
}

bool InfoKeyListener::refusesKeys() const
{
    // While a dialog is open every key belongs to it: a command run behind a question
    // would change the settings that the answer then acts on.
    return editor == nullptr || textFieldHasFocus() || ! target.areShortcutsEnabled() || target.isDialogOpen();
}

bool InfoKeyListener::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (refusesKeys())
        return false;

    const auto commandId = commandFor (key);
    if (commandId == 0)
        return false;

    // Directly, not posted: the command has acted by the time the key dispatch returns.
    editor->handleCommandMessage (commandId);
    return true;
}
} // namespace QelDialog
