#pragma once

#include <juce_graphics/juce_graphics.h>

/** A 250 ms smoothstep crossfade between two colours, timed on the window clock. */
class ColourFade
{
public:
    static constexpr juce::uint32 durationMs = 250;

    explicit ColourFade (juce::Colour initial) : start (initial), target (initial), current (initial) {}

    /** Jumps to `colour` with no fade. */
    void set (juce::Colour colour);
    /** Fades from the current colour to `colour`, starting now. */
    void fadeTo (juce::Colour colour);
    /** Updates the current colour for the time now; true while the fade still runs. */
    bool advance();

    juce::Colour getCurrent() const noexcept { return current; }
    juce::Colour getTarget() const noexcept { return target; }
    bool isFading() const noexcept { return fading; }

    /** The fade's progress (0..1) `elapsedMs` after its start, eased with a smoothstep. */
    static float easedProgress (juce::uint32 elapsedMs) noexcept;

private:
    juce::Colour start, target, current;
    juce::uint32 startMs = 0;
    bool fading = false;
};
