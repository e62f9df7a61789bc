/*
 * Drives the plug-in's window through a script of timed steps. The whole script is queued first,
 * the open-and-close cycles and then the held window with its actions, and only then run, so a
 * step finds its data in the session's members and not in a return value. The window has to be
 * open before a step that asks for its screen area, and an action stores the parameter values that
 * the following report compares against. A failing step ends the script, and the session's
 * destructor closes whatever window is left.
 */
#include "tolv-host/WindowSession.h"

#include "hostkit/PluginWindow.h"
#include "hostkit/ScreenGrab.h"
#include "hostkit/XInput.h"
#include "tolv-host/TimedSteps.h"

#include <vector>

namespace
{
using Outcome = TimedSteps::Outcome;

constexpr int paintPollMs = 50;
constexpr int paintTimeoutMs = 10000;
constexpr int afterPaintMs = 200;
// Time for the plug-in to handle the event before its parameters are compared.
constexpr int afterActionMs = 300;
constexpr int afterCloseMs = 20;

/** How long each open-and-close cycle keeps the window open: from at once to well
    after the first paint, so that teardown meets the editor at every stage. */
int cycleOpenMs (int cycle)
{
    // Cycles 0 to 4 stay open 0, 25, 50, 75 and 100 ms, then it starts over: cycle 7 gives 7 % 5 =
    // 2, so 50 ms.
    constexpr int stepMs = 25, numStages = 5;
    return (cycle % numStages) * stepMs;
}

// Listed in the order of getParameters(); reportChanges() matches old and new values by that
// index.
std::vector<float> parameterValues (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;
    for (auto* parameter : plugin.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

class WindowSession
{
public:
    WindowSession (juce::AudioPluginInstance& p, const HostOptions& o, std::ostream& output)
        : plugin (p), options (o), out (output)
    {
    }

    ~WindowSession()
    {
        window.reset(); // the editor, before the caller lets the plug-in go
    }

    bool run (juce::String& error)
    {
        addOpenCloseCycles();
        // With neither cycles nor a held window the list is empty and run() succeeds at once.
        if (options.holdWindow)
            addHeldWindow();
        return steps.run (error);
    }

    // The queued lambdas hold `this`, so a copy's steps would act on the session they were copied
    // from.
    WindowSession (const WindowSession&) = delete;
    WindowSession& operator= (const WindowSession&) = delete;

private:
    void addOpenCloseCycles()
    {
        for (int cycle = 0; cycle < options.openCloseCycles; ++cycle)
        {
            // A delay comes before its step: cycle 1 pumps messages for 20 ms, opens, pumps for 25
            // ms and closes.
            steps.add (afterCloseMs, [this] { return openWindow(); });
            steps.add (cycleOpenMs (cycle), [this] { return closeWindow(); });
        }

        if (options.openCloseCycles > 0)
            steps.add (afterCloseMs, [this]
            {
                out << "window: opened and closed " << options.openCloseCycles << " times\n";
                return Outcome::next;
            });
    }

    void addHeldWindow()
    {
        // Before the window opens, so that the pointer is not resting where the editor appears.
        steps.add (afterCloseMs, [this] { return parkPointer(); });
        steps.add (0, [this] { return openWindow(); });
        steps.add (paintPollMs, [this] { return waitForFirstPaint(); });
        steps.add (afterPaintMs, [this]
        {
            const auto area = window->editorScreenArea();
            out << "window: editor " << area.getWidth() << "x" << area.getHeight() << "\n";
            return Outcome::next;
        });

        for (const auto& action : options.windowActions)
        {
            if (action.kind == WindowAction::Kind::shot)
            {
                // No delay is needed: the step before it has already waited, either after the
                // paint or after the last action.
                steps.add (0, [this, action] { return takeScreenshot (action.key); });
                continue;
            }
            // These two stay in pairs, since the next perform() overwrites the values that this
            // report needs. `action` is captured by value, so the steps hold their own copies.
            steps.add (0, [this, action] { return perform (action); });
            steps.add (afterActionMs, [this, action] { return reportChanges (action); });
        }

        // The time runs from the last action's report, 1000 ms by default. Without --screenshot
        // the name is empty and the step only does the waiting.
        steps.add ((int) (options.windowSeconds * 1000.0), [this] { return takeScreenshot (options.screenshotFile); });
        steps.add (0, [this] { return closeWindow(); });
        // Does nothing itself; its delay lets the message loop run for another 20 ms after the
        // window has closed.
        steps.add (afterCloseMs, [] { return Outcome::next; });
    }

    /** Out of the way of the window, so that nothing in it shows a hover look. */
    Outcome parkPointer()
    {
        const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (false);
        juce::String error;
        // The bottom right of a JUCE rectangle lies just outside it: on a 1280 by 1024 screen this
        // moves to 1279,1023, the last pixel.
        if (! hostkit::movePointerTo (screen.getBottomRight() - juce::Point<int> (1, 1), error))
            return steps.fail (error);
        return Outcome::next;
    }

    Outcome openWindow()
    {
        window = hostkit::PluginWindow::open (plugin, windowTopLeft);
        if (window == nullptr)
            return steps.fail ("the plug-in has no editor");
        // Start of the timeout in waitForFirstPaint().
        openedAtMs = juce::Time::getMillisecondCounter();
        return Outcome::next;
    }

    Outcome closeWindow()
    {
        window.reset();
        return Outcome::next;
    }

    /** The plug-in paints in its own X window, attached asynchronously: wait until the
        X server shows more than one colour where the editor lies. */
    Outcome waitForFirstPaint()
    {
        // An unreadable area is a lasting fault, so it fails at once instead of being polled until
        // the timeout.
        const auto shown = hostkit::grabScreenArea (window->editorScreenArea());
        if (! shown.isValid())
            return steps.fail ("cannot read the window back from the X server: it needs a true-colour screen "
                               "that holds it (e.g. -screen 0 1280x1024x24)");
        if (! hostkit::isUniform (shown))
            return Outcome::next;
        // The subtraction is unsigned, so the elapsed time stays right when the millisecond
        // counter wraps round to zero.
        if (juce::Time::getMillisecondCounter() - openedAtMs > (juce::uint32) paintTimeoutMs)
            return steps.fail ("the window showed nothing within " + juce::String (paintTimeoutMs / 1000) + " s");
        return Outcome::again;
    }

    Outcome perform (const WindowAction& action)
    {
        // Read before any event is sent, so that every change the action causes shows up in the
        // report.
        valuesBefore = parameterValues (plugin);
        const auto editorArea = window->editorScreenArea();
        juce::String error;

        if (action.kind == WindowAction::Kind::click || action.kind == WindowAction::Kind::rightClick)
        {
            pointerInEditor = true;
            // X numbers the left button 1 and the right button 3.
            const auto button = action.kind == WindowAction::Kind::rightClick ? 3 : 1;
            return hostkit::clickAt (editorArea.getPosition() + action.point, error, button) ? Outcome::next
                                                                                             : steps.fail (error);
        }

        // With no window manager, keys go to the window under the pointer.
        if (! pointerInEditor && ! hostkit::movePointerTo (editorArea.getCentre(), error))
            return steps.fail (error);
        // From now on keys leave the pointer alone, so a key after a click goes to the place that
        // was clicked.
        pointerInEditor = true;
        const auto sent = action.kind == WindowAction::Kind::type ? hostkit::typeText (action.key, error)
                                                                  : hostkit::pressKey (action.key, error);
        return sent ? Outcome::next : steps.fail (error);
    }

    Outcome reportChanges (const WindowAction& action)
    {
        const auto parameters = plugin.getParameters();
        bool anyChange = false;

        for (int i = 0; i < parameters.size(); ++i)
        {
            auto& parameter = *parameters[i];
            const auto before = valuesBefore[(size_t) i];
            const auto after = parameter.getValue();
            // Exact comparison is meant: an untouched parameter returns the same float, and even a
            // tiny move counts as a change. A parameter that the plug-in moves by itself in that
            // time is reported as well.
            if (after == before)
                continue;

            out << action.describe() << ": " << parameter.getName (1024) << " " << parameter.getText (before, 1024)
                << " -> " << parameter.getText (after, 1024) << "\n";
            anyChange = true;
        }

        if (! anyChange)
            out << action.describe() << ": no change\n";
        return Outcome::next;
    }

    Outcome takeScreenshot (const juce::String& fileName)
    {
        if (fileName.isEmpty())
            return Outcome::next;

        const auto image = hostkit::grabScreenArea (window->editorScreenArea());
        if (! image.isValid())
            return steps.fail ("cannot read the window back from the X server (is it on a true-colour screen?)");

        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (fileName);
        juce::String error;
        if (! hostkit::writePng (image, file, error))
            return steps.fail (error);

        out << "screenshot: wrote " << file.getFullPathName() << " (" << image.getWidth() << "x" << image.getHeight()
            << ")\n";
        return Outcome::next;
    }

    static constexpr juce::Point<int> windowTopLeft { 0, 0 };

    juce::AudioPluginInstance& plugin;
    const HostOptions& options;
    std::ostream& out;
    TimedSteps steps;
    std::unique_ptr<hostkit::PluginWindow> window;
    juce::uint32 openedAtMs = 0;
    bool pointerInEditor = false;
    std::vector<float> valuesBefore;
};
} // namespace

// The session lives only for this call, so the window is closed on return, after a failure too,
// while the caller still holds the plug-in.
bool runWindowSession (juce::AudioPluginInstance& plugin, const HostOptions& options, std::ostream& out,
                       juce::String& error)
{
    WindowSession session (plugin, options, out);
    return session.run (error);
}
