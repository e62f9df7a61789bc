/*
 * Moves `current` from `start` to `target` as the caller polls `advance`; between polls the colour
 * stands still.
 */
#include "ui/ColourFade.h"

#include "ui/UiClock.h"

float ColourFade::easedProgress (juce::uint32 elapsedMs) noexcept
{
    const auto p = juce::jlimit (0.0f, 1.0f, (float) elapsedMs / (float) durationMs);
    // At 50 ms p is 0.2, which gives 0.04 * 2.6 = 0.104, a gentle start.
    return p * p * (3.0f - 2.0f * p);
}

void ColourFade::set (juce::Colour colour)
{
    start = target = current = colour;
    fading = false;
}

void ColourFade::fadeTo (juce::Colour colour)
{
    start = current;
    target = colour;
    startMs = UiClock::now();
    fading = true;
}

bool ColourFade::advance()
{
    if (! fading)
    {
        current = target;
        return false;
    }

    const auto elapsed = UiClock::elapsedSince (startMs);
    if (elapsed >= durationMs)
    {
        // This last step can change the colour although it returns false.
        current = target;
        fading = false;
        return false;
    }

    current = start.interpolatedWith (target, easedProgress (elapsed));
    return true;
}
