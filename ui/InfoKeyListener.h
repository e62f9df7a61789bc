#pragma once

#include "ui/ShortcutTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace QelDialog
{
/** Turns the window's single-key shortcuts into the editor's command ids and hands each
    one straight to the editor's command handler, inside JUCE's key dispatch. Registered
    on the editor, it sees every key that the editor's children did not take. */
class InfoKeyListener : public juce::KeyListener
{
public:
    /** `target` is the same object as `window`, seen through what the listener asks of it. */
    InfoKeyListener (juce::Component& window, const ShortcutTarget& target);
    ~InfoKeyListener() override;

    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    /** The command id a key stands for, or 0 when it is no shortcut. */
    static int commandFor (const juce::KeyPress& key) noexcept;

private:
    bool refusesKeys() const;

    juce::Component::SafePointer<juce::Component> editor;
    const ShortcutTarget& target;
};
} // namespace QelDialog
