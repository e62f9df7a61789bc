#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The short fade through the dry signal that hides a change of compressor
    type, limiter strength or release mode: the wet share falls to 0 in 10 ms
    and comes back in 10 ms. A change during a fade restarts the fade-out. */
class ModeTransition
{
public:
    void prepare (double sampleRate) noexcept;

    /** Idle at 1, no fade running. */
    void setIdle() noexcept;

    void start() noexcept;

    /** Advances by one sample and returns the wet share (1 when idle). */
    float next() noexcept
    {
        const auto value = smoother.getNextValue();
        if (state != State::idle)
            advance (value);
        return value;
    }

    bool isIdle() const noexcept { return state == State::idle; }

private:
    enum class State
    {
        idle,
        fadingOut,
        fadingIn
    };

    void advance (float value) noexcept;

    juce::SmoothedValue<float> smoother { 1.0f };
    State state = State::idle;
    int counter = 0;
    int fadeSamples = 0;
};
