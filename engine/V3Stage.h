#pragma once

#include "engine/DriftWavetables.h"

#include <array>
#include <cstddef>
#include <cstdint>

/** tanh saturation around a bias point, shifted so that 0 maps to 0 and scaled
    to slope 1 there, blended into the dry sample by `mix`. */
float saturateBiasedTanh (float x, float drive, float bias, float mix) noexcept;

/** A very light saturation of the wet signal whose drive and bias wander with
    two free-running wavetable oscillators, one per channel. Its only state are
    the oscillator phases: they move only while the stage runs and are never
    reset, so switching it off and on resumes where it stopped. */
class V3Stage
{
public:
    V3Stage() noexcept;

    /** One sample of one channel; advances that channel's oscillator. */
    float process (int channel, float sample) noexcept
    {
        const auto c = (std::size_t) channel;
        const auto o = driftWavetables::read (phases[c], increments[c], *tables[c]);
        return saturateBiasedTanh (sample, 1.008f + 0.004f * o, 0.0012f * o, 0.01f);
    }

    std::uint32_t phase (int channel) const noexcept { return phases[(std::size_t) channel]; }

private:
    static constexpr std::array<std::uint32_t, 2> increments { 619u, 787u };

    std::array<std::uint32_t, 2> phases { 252646231u, 4042269800u };
    std::array<const driftWavetables::Table*, 2> tables;
};
