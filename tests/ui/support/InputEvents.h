#pragma once

#include "ui/support/DesktopWindow.h"

/** Sends mouse and key events through JUCE's own event path (the window's peer and
    its mouse input source), as the X event handler does: hit tests, enter and exit,
    the component that took the press getting the drag and the release, double clicks
    and focus all behave as on screen. Points are in the coordinates of the component
    named with them; without a point, its centre.

    Event times run on a clock of their own: every press starts later than the double
    click interval after the previous one, except within `doubleClick`.

    Nothing here waits or runs the message loop, so timers fire only when the test says.
    The X pointer itself stays in the screen's far corner: JUCE calls that ask it rather
    than the events (`Component::isMouseOver`, `Button`'s over state while dragging) do
    not follow; observe hover through mouseEnter / mouseExit or
    `Desktop::getInstance().getMainMouseSource().getComponentUnderMouse()`. */
class InputEvents
{
public:
    explicit InputEvents (DesktopWindow& window);

    static constexpr auto left = juce::ModifierKeys::leftButtonModifier;
    static constexpr auto right = juce::ModifierKeys::rightButtonModifier;
    static constexpr auto middle = juce::ModifierKeys::middleButtonModifier;

    void moveTo (juce::Component& target, juce::Point<float> point);
    void moveTo (juce::Component& target);

    /** Moves the mouse out of the window (the hovered component gets its exit). */
    void leaveWindow();

    /** Presses with `buttonsAndKeys` (buttons and the keys held, e.g. left | shift). */
    void press (juce::Component& target, juce::Point<float> point, int buttonsAndKeys = left);
    void press (juce::Component& target, int buttonsAndKeys = left);

    /** Moves with the buttons still held. */
    void dragTo (juce::Component& target, juce::Point<float> point);

    void release();

    void click (juce::Component& target, juce::Point<float> point, int buttonsAndKeys = left);
    void click (juce::Component& target, int buttonsAndKeys = left);
    void doubleClick (juce::Component& target, juce::Point<float> point);
    void doubleClick (juce::Component& target);

    void wheel (juce::Component& target, juce::Point<float> point, float deltaY);

    /** Changes the keys held (shift, ctrl, alt, command) mid-gesture: JUCE's modifier
        state changes and every component hears `modifierKeysChanged`. */
    void holdKeys (int keyModifiers);

    /** A key press through the peer: the focused component (or the window) and its
        parents' key listeners see it. True when someone used it. */
    bool pressKey (const juce::KeyPress& key);

private:
    juce::Point<float> inWindow (juce::Component& target, juce::Point<float> point) const;
    void send (juce::Point<float> peerPoint, juce::ModifierKeys mods);
    juce::int64 nextTime (int gapMs);

    DesktopWindow& window;
    juce::Point<float> lastPoint;
    int heldButtons = 0;
    int heldKeys = 0;
    juce::int64 lastTime = 0;
};
