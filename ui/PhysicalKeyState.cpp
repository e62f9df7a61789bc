/*
 * Answers which keys and mouse buttons are held by asking a replaceable source, or the system when
 * none is set. The chord test goes through the same source, so a replacement steers it too.
 */
#include "ui/PhysicalKeyState.h"

#include <juce_core/juce_core.h>

#if JUCE_WINDOWS
 #include <windows.h>
#endif

namespace qelAaxAutomation
{
namespace
{
PhysicalKeys readSystemKeys()
{
    PhysicalKeys keys;
   #if JUCE_WINDOWS
    // The top bit says that the key is down now; the mask drops the low bit, which can report an
    // earlier press.
    const auto isDown = [] (int virtualKey) { return (::GetAsyncKeyState (virtualKey) & 0x8000) != 0; };
    keys.ctrl = isDown (VK_CONTROL);
    keys.shift = isDown (VK_SHIFT);
    keys.alt = isDown (VK_MENU);
    keys.leftWindows = isDown (VK_LWIN);
    keys.rightWindows = isDown (VK_RWIN);
    keys.leftButton = isDown (VK_LBUTTON);
    keys.rightButton = isDown (VK_RBUTTON);
    keys.middleButton = isDown (VK_MBUTTON);
   #endif
    return keys;
}

PhysicalKeySource& currentSource()
{
    // Created on first use and returned by reference, so setPhysicalKeySource replaces the very
    // object that readPhysicalKeys consults.
    static PhysicalKeySource source;
    return source;
}
} // namespace

PhysicalKeys readPhysicalKeys()
{
    const auto& source = currentSource();
    return source != nullptr ? source() : readSystemKeys();
}

void setPhysicalKeySource (PhysicalKeySource source)
{
    currentSource() = std::move (source);
}

bool isAaxAutomationChord()
{
    const auto keys = readPhysicalKeys();
    return keys.ctrl && (keys.leftWindows || keys.rightWindows) && ! keys.shift
           && ! keys.rightButton && ! keys.middleButton;
}
} // namespace qelAaxAutomation
