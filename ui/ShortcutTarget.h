#pragma once

namespace QelDialog
{
/** What the keyboard-shortcut listener asks of the window it serves before it runs a
    command there: the window's command handler itself is `juce::Component::handleCommandMessage`. */
class ShortcutTarget
{
public:
    virtual ~ShortcutTarget() = default;

    /** The user's shortcut switch. */
    virtual bool areShortcutsEnabled() const noexcept = 0;
    /** True while any dialog is shown over the window. */
    virtual bool isDialogOpen() const noexcept = 0;
};
} // namespace QelDialog
