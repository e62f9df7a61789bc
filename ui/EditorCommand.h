#pragma once

/** The window's command ids: the keyboard shortcuts hand them straight to the editor's
    `handleCommandMessage`. 0xA7C7 to 0xA7C9 are not used; any other id is ignored. */
namespace EditorCommand
{
enum : int
{
    toggleInfoPanel = 0xA7C1,
    swapStates = 0xA7C2,
    toggleBypass = 0xA7C3,
    copyStateToOther = 0xA7C4,
    cycleCompressorType = 0xA7C5,
    toggleChannelMode = 0xA7C6,
    togglePresetMenu = 0xA7CA,
    nextPreset = 0xA7CB,
    previousPreset = 0xA7CC,
    toggleV3Panel = 0xA7CD
};
} // namespace EditorCommand
