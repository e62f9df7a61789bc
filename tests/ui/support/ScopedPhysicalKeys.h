#pragma once

#include "ui/PhysicalKeyState.h"

/** Stands in for the physical keyboard and mouse buttons while it lives: the automation
    shortcut reads `keys` whenever it asks. */
class ScopedPhysicalKeys
{
public:
    ScopedPhysicalKeys() { qelAaxAutomation::setPhysicalKeySource ([this] { return keys; }); }
    ~ScopedPhysicalKeys() { qelAaxAutomation::setPhysicalKeySource ({}); }

    qelAaxAutomation::PhysicalKeys keys;

    ScopedPhysicalKeys (const ScopedPhysicalKeys&) = delete;
    ScopedPhysicalKeys& operator= (const ScopedPhysicalKeys&) = delete;
};
