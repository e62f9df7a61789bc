/*
 * Shows a filter frequency as a coloured, labelled button and lets the mouse change it. The value
 * itself lives behind the getter and setter; refreshFromValue() compares what the getter returns
 * with the current colour and label targets and starts fades where they differ. A timer runs while
 * a fade is under way and drives the repaints. Mouse changes go through setValueFromUser(),
 * bracketed by the begin and end gesture callbacks.
 */
#include "ui/ScHpfControl.h"

#include "ui/FontMakers.h"
#include "ui/Palette.h"
#include "ui/UiClock.h"

#include <cmath>

namespace
{
const juce::Colour pressedOnColour { 0xff74c5bbu };
} // namespace

ScHpfControl::ScHpfControl()
    : fill (Palette::background),
      displayedLabel (formatLabel (0.0f)),
      targetLabel (displayedLabel)
{
}

ScHpfControl::~ScHpfControl()
{
    // Ends the ticks before the members that timerCallback() works on are destroyed.
    stopTimer();
}

void ScHpfControl::setParameterCallbacks (Getter g, Setter s, Gesture begin, Gesture end)
{
    getter = std::move (g);
    setter = std::move (s);
    onBeginGesture = std::move (begin);
    onEndGesture = std::move (end);

    // Needs the new getter in place, since both colour and label are derived from it. The three
    // labels are set alike, so the first real value appears without a text fade from "OFF".
    fill.set (fillColourFor());
    displayedLabel = previousLabel = targetLabel = formatLabel (currentHz());
}

void ScHpfControl::valueChanged()
{
    refreshFromValue();
}

juce::String ScHpfControl::formatLabel (float hz)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also reads
    // as off.
    if (! (hz >= offBelowHz))
        return "SC HPF: OFF";
    return "SC HPF: " + juce::String (juce::roundToInt (hz)) + "hz";
}

float ScHpfControl::currentHz() const
{
    return getter != nullptr ? getter() : 0.0f;
}

juce::Colour ScHpfControl::fillColourFor() const
{
    const bool on = currentHz() >= offBelowHz;
    if (pressed)
        return on ? pressedOnColour : Palette::outlineGrey;
    return on ? Palette::accentTeal : Palette::controlGrey;
}

bool ScHpfControl::refreshFromValue()
{
    // Brings running fades up to the present first, so that a new one starts from the current
    // state.
    advanceAnimations();
    bool started = false;

    const auto colour = fillColourFor();
    if (colour != fill.getTarget())
    {
        fill.fadeTo (colour);
        started = true;
    }

    const auto label = formatLabel (currentHz());
    if (label != targetLabel)
    {
        // The old target becomes the text that fades out, even if it was itself still fading in. A
        // change from 100hz to 101hz during a fade from OFF therefore blends 100hz into 101hz.
        previousLabel = targetLabel;
        targetLabel = label;
        textFade = 0.0f;
        textFadeStartMs = UiClock::now();
        textFading = true;
        started = true;
    }

    if (started)
    {
        repaint();
        // Starting a running timer again would restart its countdown, and a quick run of changes
        // could then hold back its ticks.
        if (! isTimerRunning())
            startTimer (intervalMs);
    }
    // Tells whether this call started a fade, not whether one is running.
    return started;
}

void ScHpfControl::advanceAnimations()
{
    fill.advance();

    if (! textFading)
    {
        // With no fade under way the shown label simply follows the target; during one it changes
        // only when the fade is complete.
        displayedLabel = targetLabel;
        textFade = 1.0f;
        return;
    }

    textFade = ColourFade::easedProgress (UiClock::elapsedSince (textFadeStartMs));
    if (textFade >= 1.0f)
    {
        textFade = 1.0f;
        displayedLabel = targetLabel;
        previousLabel.clear();
        textFading = false;
    }
}

void ScHpfControl::timerCallback()
{
    refreshFromValue();
    // A fade that ran into this tick still needs its frame drawn, the last one included;
    // an idle control draws nothing.
    const bool wasFading = isFading();
    advanceAnimations();
    if (wasFading)
        repaint();
    // The next change that refreshFromValue() notices starts the timer again.
    if (! isFading())
        stopTimer();
}

void ScHpfControl::setValueFromUser (float hz)
{
    // Anything below the threshold becomes exactly 0, so the setter never gets a value between off
    // and the lowest frequency. Other values are rounded to whole hertz and then limited: 100.6
    // becomes 101 if the range allows it.
    const auto value = hz < offBelowHz ? 0.0f : juce::jlimit (offBelowHz, highestHz, (float) juce::roundToInt (hz));
    if (setter != nullptr)
        setter (value);
    // Reads the value back through the getter, so the display shows what is now stored and not
    // what was asked for.
    refreshFromValue();
    repaint();
}

void ScHpfControl::beginGesture()
{
    if (onBeginGesture != nullptr)
        onBeginGesture();
}

void ScHpfControl::endGesture()
{
    if (onEndGesture != nullptr)
        onEndGesture();
}

void ScHpfControl::mouseEnter (const juce::MouseEvent&)
{
    refreshFromValue();
}

void ScHpfControl::mouseExit (const juce::MouseEvent&)
{
    refreshFromValue();
}

void ScHpfControl::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    // Kept for the whole drag, because mouseDrag() works from the value at the press and not from
    // the previous step.
    pressValueHz = currentHz();
    beginGesture();
    refreshFromValue();
}

void ScHpfControl::mouseDrag (const juce::MouseEvent& e)
{
    // Right and up both raise the value: 10 pixels right and 4 up make 10 - (-4) = 14 steps of the
    // rate.
    const auto offset = (e.position - e.mouseDownPosition).roundToInt();
    const auto rate = e.mods.isShiftDown() ? hzPerPixelFine : hzPerPixel;
    // A drag that starts from off counts from the threshold, so the first upward movement already
    // switches the filter on.
    const auto base = pressValueHz >= offBelowHz ? pressValueHz : offBelowHz;
    setValueFromUser (base + (float) (offset.x - offset.y) * rate);
}

void ScHpfControl::mouseUp (const juce::MouseEvent&)
{
    // Cleared before the refresh, which picks the colour by this flag.
    pressed = false;
    endGesture();
    refreshFromValue();
    repaint();
}

void ScHpfControl::mouseDoubleClick (const juce::MouseEvent&)
{
    // JUCE reports a double click after the second mouseUp(), whose gesture has already ended, so
    // the reset needs a pair of its own.
    beginGesture();
    setValueFromUser (0.0f);
    endGesture();
}

void ScHpfControl::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Horizontal scrolls and the tail of a momentum scroll carry no vertical step.
    if (wheel.deltaY == 0.0f)
        return;

    // During a press the change belongs to the press's gesture.
    const bool ownGesture = ! pressed;
    if (ownGesture)
        beginGesture();

    // The wheel moves by 1 Hz an event, whatever the size of deltaY. One step down from the
    // threshold falls below it and switches the filter off; from off, a step down stays off.
    const auto base = juce::jmax (currentHz(), offBelowHz);
    setValueFromUser (wheel.deltaY > 0.0f ? base + 1.0f : base - 1.0f);

    if (ownGesture)
        endGesture();
}

void ScHpfControl::paint (juce::Graphics& g)
{
    // Also catches a value that changed without a call of valueChanged(), and may start the timer
    // from here.
    refreshFromValue();
    advanceAnimations();

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    g.setColour (fill.getCurrent());
    g.fillRoundedRectangle (1.0f, 1.0f, juce::jmax (width - 2.0f, 0.0f), juce::jmax (height - 2.0f, 0.0f),
                            cornerSize);

    g.setFont (makeMontserratFont (fontHeight));
    const juce::Rectangle<int> textArea (3, 0, juce::jmax (getWidth() - 6, 0), getHeight());
    if (textFading && previousLabel.isNotEmpty())
    {
        // The two labels share the same area with opposite opacities: at a textFade of 0.25 the
        // old one is drawn at 0.75 and the new one at 0.25.
        g.setColour (juce::Colours::white.withAlpha (1.0f - textFade));
        g.drawFittedText (previousLabel, textArea, juce::Justification::centred, 1);
    }
    g.setColour (textFading ? juce::Colours::white.withAlpha (textFade) : juce::Colours::white);
    g.drawFittedText (textFading ? targetLabel : displayedLabel, textArea, juce::Justification::centred, 1);
}
