#include "display/VirtualDisplay.h"

#include <X11/Xlib.h>

#include <initializer_list>

namespace
{
/** Other programs may share the server (tests run by hand under one xvfb-run, the
    host tool beside them), and JUCE asks about windows of the others (the
    focused one, its parents), which may vanish meanwhile. A JUCE application ignores
    such errors; a test program gets Xlib's default, which ends the process. */
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

bool prepareVirtualDisplay()
{
    XSetErrorHandler (ignoreXError);

    static Display* const display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        XInternAtom (display, name, False);

    XSync (display, False);
    return true;
}
