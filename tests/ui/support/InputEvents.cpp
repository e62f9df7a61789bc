/*
 * Turns test gestures into the raw mouse and key events of a window's peer. Each mouse gesture
 * converts its point to window coordinates, steps the event clock and then sends, and the held
 * buttons and keys carry over from one call to the next. The order of calls therefore matters: a
 * drag or release continues whatever the last press left held.
 */
#include "ui/support/InputEvents.h"

namespace
{
constexpr int keyFlags = juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier
                         | juce::ModifierKeys::altModifier | juce::ModifierKeys::commandModifier;
constexpr int buttonFlags = juce::ModifierKeys::allMouseButtonModifiers;
constexpr int betweenClicksMs = 1000;
constexpr int withinGestureMs = 20;
} // namespace

InputEvents::InputEvents (DesktopWindow& w) : window (w), lastTime (juce::Time::currentTimeMillis()) {}

juce::int64 InputEvents::nextTime (int gapMs)
{
    // Event time advances by at least the gap and never falls behind real time. With the last
    // event at 5000 and a gap of 20, a real time of 4990 gives 5020 and one of 7000 gives 7000.
    lastTime = juce::jmax (lastTime + gapMs, juce::Time::currentTimeMillis());
    return lastTime;
}

juce::Point<float> InputEvents::inWindow (juce::Component& target, juce::Point<float> point) const
{
    return window.getContent().getLocalPoint (&target, point);
}

void InputEvents::send (juce::Point<float> peerPoint, juce::ModifierKeys mods)
{
    lastPoint = peerPoint;
    // Set before the event goes out, so that handlers asking for the global modifiers see the same
    // ones as the event carries.
    juce::ModifierKeys::currentModifiers = mods;
    window.getPeer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peerPoint, mods,
                                       juce::MouseInputSource::defaultPressure,
                                       juce::MouseInputSource::defaultOrientation, lastTime);
}

void InputEvents::moveTo (juce::Component& target, juce::Point<float> point)
{
    nextTime (withinGestureMs);
    // Sends no buttons, even if some are held; a move during a press has to go through dragTo.
    send (inWindow (target, point), juce::ModifierKeys (heldKeys));
}

void InputEvents::moveTo (juce::Component& target)
{
    moveTo (target, target.getLocalBounds().toFloat().getCentre());
}

void InputEvents::leaveWindow()
{
    nextTime (withinGestureMs);
    // Keeps the held buttons, so a drag can leave the window. The outside point also becomes the
    // place of a following release.
    send ({ -20.0f, -20.0f }, juce::ModifierKeys (heldKeys | heldButtons));
}

void InputEvents::press (juce::Component& target, juce::Point<float> point, int buttonsAndKeys)
{
    const auto where = inWindow (target, point);
    // Replaces the held keys, and they stay held after the release until the next press or
    // holdKeys.
    heldKeys = buttonsAndKeys & keyFlags;

    // Arrive first, as a real pointer would, then press.
    nextTime (betweenClicksMs);
    send (where, juce::ModifierKeys (heldKeys));

    heldButtons = buttonsAndKeys & buttonFlags;
    nextTime (withinGestureMs);
    send (where, juce::ModifierKeys (heldKeys | heldButtons));
}

void InputEvents::press (juce::Component& target, int buttonsAndKeys)
{
    press (target, target.getLocalBounds().toFloat().getCentre(), buttonsAndKeys);
}

void InputEvents::dragTo (juce::Component& target, juce::Point<float> point)
{
    nextTime (withinGestureMs);
    send (inWindow (target, point), juce::ModifierKeys (heldKeys | heldButtons));
}

void InputEvents::release()
{
    // Cleared before sending: an event without buttons after one with them is what JUCE takes as
    // the release.
    heldButtons = 0;
    nextTime (withinGestureMs);
    send (lastPoint, juce::ModifierKeys (heldKeys));
}

void InputEvents::click (juce::Component& target, juce::Point<float> point, int buttonsAndKeys)
{
    press (target, point, buttonsAndKeys);
    release();
}

void InputEvents::click (juce::Component& target, int buttonsAndKeys)
{
    click (target, target.getLocalBounds().toFloat().getCentre(), buttonsAndKeys);
}

void InputEvents::doubleClick (juce::Component& target, juce::Point<float> point)
{
    click (target, point);
    const auto where = inWindow (target, point);
    // Pressed by hand, because press() would first let 1000 ms go by and make this a separate
    // click.
    heldButtons = left;
    nextTime (withinGestureMs);
    send (where, juce::ModifierKeys (heldKeys | heldButtons));
    release();
}

void InputEvents::doubleClick (juce::Component& target)
{
    doubleClick (target, target.getLocalBounds().toFloat().getCentre());
}

void InputEvents::wheel (juce::Component& target, juce::Point<float> point, float deltaY)
{
    // Moves there first, which also leaves the point in window coordinates in lastPoint for the
    // wheel event.
    moveTo (target, point);
    juce::MouseWheelDetails details;
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    window.getPeer().handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, lastPoint,
                                       nextTime (withinGestureMs), details);
}

void InputEvents::holdKeys (int keyModifiers)
{
    heldKeys = keyModifiers & keyFlags;
    // The global state has to change before the peer is told, since the notification itself
    // carries no modifiers.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (heldKeys | heldButtons);
    window.getPeer().handleModifierKeysChange();
}

bool InputEvents::pressKey (const juce::KeyPress& key)
{
    return window.getPeer().handleKeyPress (key);
}
