/*
 * Moves the component's alpha through timed rises and falls. The public calls set the mode, levels
 * and phase times and start the timer; timerCallback then sends each tick to rise or fall
 * according to `falling`, and the phase that ends the animation stops the timer. A flash
 * alternates the two phases until its count runs out, while a fade uses just one. A new call takes
 * over the shared state, so a fade can interrupt a flash and go on from the alpha reached.
 */
#include "ui/EphemeralOverlay.h"

namespace
{
constexpr int tickMs = 16;
constexpr float tickSeconds = 1.0f / 60.0f;
constexpr int fadeMs = 250;
constexpr float visibleThreshold = 0.001f;

/** The phase's progress 0..1 after `elapsed` seconds of a phase of `durationMs`. */
float phaseProgress (float elapsed, int durationMs)
{
    // Taking at least 1 ms avoids a division by zero: a phase of 0 ms completes on its first tick,
    // where 0.0167 / 0.001 is limited to 1.
    return juce::jlimit (0.0f, 1.0f, elapsed / ((float) juce::jmax (durationMs, 1) / 1000.0f));
}
} // namespace

EphemeralOverlay::EphemeralOverlay()
{
    setVisible (false);
    setAlpha (0.0f);
    setInterceptsMouseClicks (false, false);
}

EphemeralOverlay::~EphemeralOverlay()
{
    stopTimer();
}

void EphemeralOverlay::fadeIn (float level)
{
    level = juce::jlimit (0.0f, 1.0f, level);
    // The mode stays fadeInMode once the level is reached, so a repeated request neither restarts
    // the fade nor brings the overlay to the front again.
    if (isVisible() && overlayMode == fadeInMode && targetLevel == level)
        return;

    overlayMode = fadeInMode;
    riseMs = fadeMs;
    fallMs = 0;
    startLevel = getAlpha();
    targetLevel = level;
    elapsedSeconds = 0.0f;
    falling = false;
    showInFront();
    startTimer (tickMs);
}

void EphemeralOverlay::fadeOut()
{
    fallMs = fadeMs;
    startLevel = getAlpha();

    // Alpha is held in steps of 1/255, about 0.0039, so only an alpha of 0 falls below the
    // threshold.
    if (isVisible() && getAlpha() > visibleThreshold)
    {
        overlayMode = fadeOutMode;
        elapsedSeconds = 0.0f;
        falling = true;
        startTimer (tickMs);
        return;
    }

    stopTimer();
    applyAlpha (0.0f);
    setVisible (false);
}

void EphemeralOverlay::flash (float level, int riseTimeMs, int fallTimeMs, int count)
{
    overlayMode = flashMode;
    riseMs = riseTimeMs;
    fallMs = fallTimeMs;
    targetLevel = level;
    flashesLeft = count;
    startLevel = 0.0f;
    elapsedSeconds = 0.0f;
    falling = false;
    applyAlpha (0.0f);
    showInFront();
    startTimer (tickMs);
}

void EphemeralOverlay::setLevelNow (float level)
{
    stopTimer();
    overlayMode = level > visibleThreshold ? fadeInMode : fadeOutMode;
    startLevel = targetLevel = level;
    elapsedSeconds = 0.0f;
    falling = false;
    applyAlpha (level);
    setVisible (level > visibleThreshold);
}

void EphemeralOverlay::setTint (juce::Colour newTint)
{
    tint = newTint;
    repaint();
}

void EphemeralOverlay::setCornerRadius (float radius)
{
    setCornerRadii (radius, radius, radius, radius);
}

void EphemeralOverlay::setCornerRadii (float topLeft, float topRight, float bottomRight, float bottomLeft)
{
    cornerTopLeft = topLeft;
    cornerTopRight = topRight;
    cornerBottomRight = bottomRight;
    cornerBottomLeft = bottomLeft;
    repaint();
}

void EphemeralOverlay::paint (juce::Graphics& g)
{
    g.setColour (tint);
    const auto bounds = getLocalBounds().toFloat();
    const auto largest = juce::jmax (juce::jmax (cornerTopLeft, cornerTopRight), juce::jmax (cornerBottomRight, cornerBottomLeft));

    if (largest <= 0.0f)
    {
        g.fillRect (bounds);
        return;
    }

    juce::Path shape;
    // The radii act as switches: each corner above 0 is rounded with the largest of the four. JUCE
    // takes bottom left before bottom right, the reverse of setCornerRadii.
    shape.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), largest, largest,
                               cornerTopLeft > 0.0f, cornerTopRight > 0.0f, cornerBottomLeft > 0.0f,
                               cornerBottomRight > 0.0f);
    g.fillPath (shape);
}

void EphemeralOverlay::timerCallback()
{
    elapsedSeconds += tickSeconds;

    if (falling)
        fall();
    else
        rise();

    repaint();
}

void EphemeralOverlay::rise()
{
    const auto p = phaseProgress (elapsedSeconds, riseMs);
    applyAlpha (startLevel + (targetLevel - startLevel) * p);

    if (p < 1.0f)
        return;

    if (overlayMode != flashMode)
    {
        stopTimer();
        return;
    }

    // fall() scales startLevel down, so the peak is handed over here: a flash to 0.2 stands at 0.1
    // halfway through its fall.
    startLevel = targetLevel;
    falling = true;
    elapsedSeconds = 0.0f;
}

void EphemeralOverlay::fall()
{
    const auto p = phaseProgress (elapsedSeconds, fallMs);
    applyAlpha ((1.0f - p) * startLevel);

    if (p < 1.0f)
        return;

    if (flashesLeft > 0)
        --flashesLeft;

    // The count is tested after a fall, so a count of 0 still plays one flash. A fade-out ends
    // here whatever count an interrupted flash left behind.
    if (overlayMode != flashMode || flashesLeft <= 0)
    {
        stopTimer();
        setVisible (false);
        return;
    }

    falling = false;
    elapsedSeconds = 0.0f;
    startLevel = 0.0f;
}

void EphemeralOverlay::applyAlpha (float alpha)
{
    const auto toByte = [] (float a) { return juce::jlimit (0, 255, juce::roundToInt (a * 255.0f)); };
    // Skips changes that would not alter the stored byte: 0.501 and 0.502 both round to 128.
    if (toByte (alpha) != toByte (getAlpha()))
        setAlpha (alpha);
}

void EphemeralOverlay::showInFront()
{
    setVisible (true);
    // Passing false leaves the keyboard focus where it is.
    toFront (false);
}
