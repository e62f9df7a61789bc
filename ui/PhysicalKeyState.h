#pragma once

#include <functional>

namespace qelAaxAutomation
{
/** The physical state of the keys and mouse buttons at the moment of asking (not the
    modifiers of the event being handled). */
struct PhysicalKeys
{
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool leftWindows = false;
    bool rightWindows = false;
    bool leftButton = false;
    bool rightButton = false;
    bool middleButton = false;
};

using PhysicalKeySource = std::function<PhysicalKeys()>;

/** Asks the current source. On Windows the default source reads the asynchronous key
    state; elsewhere it answers that nothing is held. */
PhysicalKeys readPhysicalKeys();

/** Replaces the source (tests); an empty function restores the default. Message thread. */
void setPhysicalKeySource (PhysicalKeySource source);

/** Ctrl and a Windows key held, Shift up, neither the right nor the middle button down;
    Alt does not matter. */
bool isAaxAutomationChord();
} // namespace qelAaxAutomation
