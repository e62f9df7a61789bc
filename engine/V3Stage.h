#pragma once

#include "engine/DriftWavetables.h"
#include "engine/StereoFloat.h"

#include <array>
#include <cstddef>
#include <cstdint>

/** tanh saturation around a bias point, shifted so that 0 maps to 0 and scaled
    to slope 1 there, blended into the dry sample by `mix`; both channels at once,
    each with its own drive and bias. */
Qelvar::dsp::StereoFloat saturateBiasedTanh (Qelvar::dsp::StereoFloat x, Qelvar::dsp::StereoFloat drive,
                                             Qelvar::dsp::StereoFloat bias, float mix) noexcept;

/** The same for one sample. */
float saturateBiasedTanh (float x, float drive, float bias, float mix) noexcept;

/** A very light saturation of the wet signal whose drive and bias wander with
    two free-running wavetable oscillators, one per channel. Its only state are
    the oscillator phases: they move only while the stage runs and are never
    reset, so switching it off and on resumes where it stopped. */
class V3Stage
{
public:
    V3Stage() noexcept;

    /** One frame; advances the left oscillator, and the right one in stereo (in
        mono the right lane repeats the left). */
    template <bool stereo>
    Qelvar::dsp::StereoFloat process (Qelvar::dsp::StereoFloat samples) noexcept
    {
        const auto left = oscillator (0);
        const auto o = Qelvar::dsp::StereoFloat (left, stereo ? oscillator (1) : left);
        const Qelvar::dsp::StereoFloat drive = Qelvar::dsp::StereoFloat (1.008f) + Qelvar::dsp::StereoFloat (0.004f) * o;
        return saturateBiasedTanh (samples, drive, Qelvar::dsp::StereoFloat (0.0012f) * o, 0.01f);
    }

    /** One sample of one channel; advances that channel's oscillator. */
    float process (int channel, float sample) noexcept
    {
        const auto o = oscillator (channel);
        return saturateBiasedTanh (sample, 1.008f + 0.004f * o, 0.0012f * o, 0.01f);
    }

    std::uint32_t phase (int channel) const noexcept { return phases[(std::size_t) channel]; }

private:
    float oscillator (int channel) noexcept
    {
        const auto c = (std::size_t) channel;
        return driftWavetables::read (phases[c], increments[c], *tables[c]);
    }

    static constexpr std::array<std::uint32_t, 2> increments { 619u, 787u };

    std::array<std::uint32_t, 2> phases { 252646231u, 4042269800u };
    std::array<const driftWavetables::Table*, 2> tables;
};
