/*
 * Shows a component in a desktop window from constructor to destructor, running the message loop
 * where the window system needs time to respond.
 */
#include "ui/support/DesktopWindow.h"

#include "rig/MessagePump.h"

DesktopWindow::DesktopWindow (juce::Component& contentToShow, juce::Point<int> topLeft) : content (contentToShow)
{
    const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);
    // The bottom-right corner lies just outside the bounds, hence one pixel back: 1919, 1079 on a
    // 1920 by 1080 screen.
    juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (screen.getBottomRight().toFloat() - juce::Point<float> (1.0f, 1.0f));

    content.setTopLeftPosition (topLeft);
    content.addToDesktop (0);
    content.setVisible (true);
    pumpMessages (20);
}

DesktopWindow::~DesktopWindow()
{
    content.removeFromDesktop();
}

juce::ComponentPeer& DesktopWindow::getPeer() const
{
    auto* peer = content.getPeer();
    jassert (peer != nullptr);
    return *peer;
}

bool DesktopWindow::focus (juce::Component& target)
{
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        // Asked for again on every attempt, for at most 50 x 10 = 500 ms.
        target.grabKeyboardFocus();
        if (target.hasKeyboardFocus (false))
            return true;

        pumpMessages (10);
    }
    return false;
}
