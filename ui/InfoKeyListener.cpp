#include "ui/InfoKeyListener.h"

#include "editor/TOLVAudioProcessorEditor.h"
#include "processor/TOLVAudioProcessor.h"

namespace QelDialog
{
namespace
{
    struct LetterCommand
    {
        juce::juce_wchar upper;
        int commandId;
    };

    // Tested in this order; ids 0xA7C7 to 0xA7C9 are never produced.
    constexpr LetterCommand letterCommands[] = {
        { 'I', 0xA7C1 }, // info panel
        { 'A', 0xA7C2 }, // swap A/B
        { 'B', 0xA7C3 }, // bypass
        { 'C', 0xA7C4 }, // copy slot to the other
        { 'P', 0xA7CA }, // preset menu
        { 'M', 0xA7C5 }, // compressor type
        { 'D', 0xA7C6 }, // channel mode
        { 'G', 0xA7CD }, // v3 panel
    };

    constexpr int nextPresetCommand = 0xA7CB;
    constexpr int previousPresetCommand = 0xA7CC;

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
            return nextPresetCommand;
        if (key.getKeyCode() == juce::KeyPress::leftKey)
            return previousPresetCommand;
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

InfoKeyListener::InfoKeyListener (TOLVAudioProcessorEditor& e) : editor (&e) {}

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
    return editor == nullptr || textFieldHasFocus() || ! editor->processor.uiShortcutsEnabled.load()
        || editor->openDialogCount.load() > 0;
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
