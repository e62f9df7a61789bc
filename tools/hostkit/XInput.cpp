/*
 * Sends mouse and keyboard input by running the xdotool program once per call. The public
 * functions only build argument lists; one private helper starts the process, collects its error
 * text and checks the exit code.
 */
#include "hostkit/XInput.h"

#include <juce_core/juce_core.h>

namespace hostkit
{
namespace
{
constexpr int xdotoolTimeoutMs = 10000;

bool runXdotool (const juce::StringArray& arguments, juce::String& error)
{
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);

    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdErr))
    {
        error = "cannot run xdotool (is it installed?)";
        return false;
    }

    // Reading comes before waiting, so that xdotool can't stall on a full pipe and its message is
    // at hand for the error.
    const auto output = process.readAllProcessOutput();
    if (! process.waitForProcessToFinish (xdotoolTimeoutMs) || process.getExitCode() != 0)
    {
        error = "xdotool " + arguments.joinIntoString (" ") + " failed: " + output.trim();
        return false;
    }
    return true;
}

juce::StringArray moveTo (juce::Point<int> screenPoint)
{
    return { "mousemove", juce::String (screenPoint.x), juce::String (screenPoint.y) };
}
} // namespace

bool movePointerTo (juce::Point<int> screenPoint, juce::String& error)
{
    return runXdotool (moveTo (screenPoint), error);
}

bool clickAt (juce::Point<int> screenPoint, juce::String& error, int button)
{
    // The move and the click are chained in one xdotool command, so the click follows without a
    // second process start.
    auto arguments = moveTo (screenPoint);
    arguments.addArray ({ "click", juce::String (button) });
    return runXdotool (arguments, error);
}

bool pressKey (const juce::String& key, juce::String& error)
{
    return runXdotool ({ "key", key }, error);
}

// The "--" ends the options, so text that begins with a dash is typed and not parsed. The delay is
// in milliseconds.
bool typeText (const juce::String& text, juce::String& error)
{
    // A pause between keys, as a typist leaves, so that no key overtakes the one before.
    return runXdotool ({ "type", "--delay", "30", "--", text }, error);
}
} // namespace hostkit
