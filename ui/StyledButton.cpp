/*
 * Draws a rounded button whose body and text colours fade between states. Each paint compares the
 * colours the state calls for with the current fade targets and, when they differ, starts new
 * fades and the timer. The timer advances the fades and repaints until both have finished. The
 * mouse handlers only add a repaint, which is what makes a state change noticed.
 */
#include "ui/StyledButton.h"

#include "ui/FontMakers.h"
#include "ui/Palette.h"

namespace
{
// A channel of 0 becomes 66 (255 - 188.9, truncated), while 255 stays 255.
juce::uint8 towardsWhite (juce::uint8 channel)
{
    // 20/27 of the distance to white remains.
    return (juce::uint8) (255.0 - (255.0 - (double) channel) * 20.0 / 27.0);
}
} // namespace

StyledButton::StyledButton (const juce::String& buttonName)
    : juce::Button (buttonName), body (Palette::textLight), text (Palette::deepTeal)
{
}

StyledButton::~StyledButton()
{
    stopTimer();
}

juce::Colour StyledButton::hoveredOnColour()
{
    const auto c = Palette::deepTeal;
    return juce::Colour (towardsWhite (c.getRed()), towardsWhite (c.getGreen()), towardsWhite (c.getBlue()),
                         c.getAlpha());
}

StyledButton::StateColours StyledButton::stateColours (bool highlighted, bool down) const
{
    const bool inverted = getProperties().getWithDefault ("invertToggleVisual", false);
    // The property swaps the two looks without touching the toggle state: with it set, a button
    // that is toggled off is drawn as on.
    const bool on = getToggleState() != inverted;

    juce::Colour bodyColour;
    // A press outranks both hover and toggle for the body, but the text colour still follows the
    // toggle.
    if (down)
        bodyColour = Palette::accentTeal;
    else if (on)
        bodyColour = highlighted ? hoveredOnColour() : Palette::deepTeal;
    else
        bodyColour = highlighted ? Palette::accentBlue : Palette::textLight;

    return { bodyColour, on ? juce::Colours::white : Palette::deepTeal };
}

void StyledButton::followState (bool highlighted, bool down)
{
    const auto wanted = stateColours (highlighted, down);
    // The first paint takes its colours at once, so a button that appears already toggled on does
    // not fade in from the constructor's colours.
    if (! initialised)
    {
        body.set (wanted.body);
        text.set (wanted.text);
        initialised = true;
        return;
    }

    // Compared with the targets, not the current colours; otherwise every repaint during a fade
    // would start it again.
    if (wanted.body != body.getTarget() || wanted.text != text.getTarget())
    {
        // Brings running fades up to date before they are given new targets.
        advanceColours();
        body.fadeTo (wanted.body);
        text.fadeTo (wanted.text);
        startTimer (intervalMs);
    }
}

void StyledButton::advanceColours()
{
    // Both fades are advanced in separate statements, since joining the calls with || would skip
    // the second while the first is still fading.
    const bool bodyFading = body.advance();
    const bool textFading = text.advance();
    if (! bodyFading && ! textFading)
        stopTimer();
}

void StyledButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    followState (highlighted, down);
    // Also advanced here, so a repaint that did not come from the timer shows up-to-date colours.
    advanceColours();

    g.setColour (body.getCurrent());
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerSize);

    g.setColour (text.getCurrent());
    g.setFont (makeMontserratFont (fontHeight));
    g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, true);
}

void StyledButton::timerCallback()
{
    advanceColours();
    // Needed even when the call above has just stopped the timer, as the final colours still have
    // to be drawn.
    repaint();
}

void StyledButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);
    repaint();
}

void StyledButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);
    repaint();
}

void StyledButton::mouseDown (const juce::MouseEvent& e)
{
    juce::Button::mouseDown (e);
    repaint();
}

void StyledButton::mouseUp (const juce::MouseEvent& e)
{
    juce::Button::mouseUp (e);
    repaint();
}

void StyledButton::internalClickCallback (const juce::ModifierKeys& modifiers)
{
    // Every click of the user's, by mouse or key, comes through here; a toggle state set
    // from outside does not.
    // The click may delete this button (a menu item that closes its menu): the flag is
    // put back only when the button is still there.
    const juce::Component::SafePointer<juce::Component> self (this);
    // Saved instead of assuming false, so a click triggered from within another leaves the flag
    // set for the outer one.
    const auto wasClicking = runningUserClick;
    runningUserClick = true;
    juce::Button::internalClickCallback (modifiers);
    if (self != nullptr)
        runningUserClick = wasClicking;
}
