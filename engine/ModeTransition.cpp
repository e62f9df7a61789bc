/*
 * Runs the fade as a small state machine: start aims the wet share at 0, and advance, called once
 * per sample while a fade runs, turns it back towards 1 and then to idle.
 */
#include "engine/ModeTransition.h"

#include <cmath>

namespace
{
constexpr double fadeSeconds = 0.01;
constexpr float endOfFadeOut = 0.001f;
constexpr float endOfFadeIn = 0.999f;
} // namespace

void ModeTransition::prepare (double sampleRate) noexcept
{
    smoother.reset (sampleRate, fadeSeconds);
    fadeSamples = (int) std::lround (fadeSeconds * sampleRate);
    setIdle();
}

void ModeTransition::setIdle() noexcept
{
    smoother.setCurrentAndTargetValue (1.0f);
    state = State::idle;
    counter = 0;
}

void ModeTransition::start() noexcept
{
    smoother.setTargetValue (0.0f);
    state = State::fadingOut;
    counter = fadeSamples;
}

void ModeTransition::advance (float value) noexcept
{
    --counter;

    if (state == State::fadingOut)
    {
        // Whichever comes first ends the fade-out, the counter (480 samples at 48 kHz) or the
        // level.
        if (counter <= 0 || value <= endOfFadeOut)
        {
            smoother.setTargetValue (1.0f);
            state = State::fadingIn;
            counter = fadeSamples;
        }
        return;
    }

    if (counter <= 0 || value >= endOfFadeIn)
        setIdle();
}
