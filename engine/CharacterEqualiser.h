#pragma once

#include "engine/Crossfade.h"
#include "engine/StereoBiquad.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <limits>

/** The depth, tone and clarity equaliser: four shelves per channel in two banks.
    The running bank is never retuned: a change of settings loads the standby
    bank and crossfades to it over 25 ms, and changes that arrive during a
    crossfade are held back and loaded as one once it has ended. */
class CharacterEqualiser
{
public:
    /** The settings of one bank, in dB. */
    struct Settings
    {
        float toneDb = 0.0f;
        float clarityDb = 0.0f;
        float depthDb = 0.0f;
    };

    /** This sample's blend of the two banks, shared by both channels. */
    struct Step
    {
        bool crossfading = false;
        bool bankB = false;
        float amountOfB = 0.0f;
    };

    /** Sets the crossfade's ramp and loads both banks with `settings`. */
    void prepare (double sampleRate, const Settings& settings) noexcept;

    /** Both banks take `settings` with cleared state; bank A runs, B is next. */
    void reset (const Settings& settings) noexcept;

    /** Once per call with the raw parameter values: a change loads the standby
        bank, or waits while a crossfade runs; a waiting load is carried out
        once the crossfade has ended. */
    void update (const Settings& settings) noexcept;

    Step nextStep() noexcept
    {
        Step step;
        step.crossfading = crossfade.isSmoothing();
        if (step.crossfading)
            step.amountOfB = crossfade.getNextValue();
        else
            step.bankB = crossfade.getCurrentValue() >= 0.5f;
        return step;
    }

    /** Both banks' filters in registers for a stretch of samples: both channels
        side by side (or one channel in the first lane). Hand the state back with finish. */
    class Runner
    {
    public:
        using StereoFloat = Qelvar::dsp::StereoFloat;

        /** Lane 0 runs `first`, lane 1 `second` (the same channel for a single one). */
        Runner (CharacterEqualiser& equaliser, int first, int second) noexcept
            : a { bankPair (equaliser, first, second, false, 0), bankPair (equaliser, first, second, false, 1),
                  bankPair (equaliser, first, second, false, 2), bankPair (equaliser, first, second, false, 3) },
              b { bankPair (equaliser, first, second, true, 0), bankPair (equaliser, first, second, true, 1),
                  bankPair (equaliser, first, second, true, 2), bankPair (equaliser, first, second, true, 3) }
        {
            // Without a crossfade one bank runs for the whole stretch; at 0 dB with no
            // state it passes the signal as it is, and need not run while it stays so.
            if (! equaliser.crossfade.isSmoothing())
                unchanged = passesUnchanged (equaliser.crossfade.getCurrentValue() >= 0.5f ? b : a);
        }

        StereoFloat process (StereoFloat sample, const Step& step) noexcept
        {
            if (! step.crossfading)
            {
                if (unchanged)
                {
                    if (StereoBiquad::passesThrough (sample))
                        return sample;
                    unchanged = false;
                }
                return step.bankB ? run (b, sample) : run (a, sample);
            }

            const auto throughA = run (a, sample);
            const auto throughB = run (b, sample);
            return Qelvar::dsp::crossfade (throughA, throughB, step.amountOfB);
        }

        /** Whether `process` would give these samples back as they are, without a crossfade:
            the running bank at 0 dB with no state, and every lane beyond the snap to zero
            (the lanes may hold four frames of one channel). */
        bool passesAsTheyAre (StereoFloat samples) const noexcept { return unchanged && lanesBeyondSnap (samples); }

        /** Whether every lane lies beyond the filters' snap to zero. */
        static bool lanesBeyondSnap (StereoFloat samples) noexcept
        {
            const auto beyondSnap = Qelvar::dsp::abs (samples) > StereoFloat (1.0e-8f);
            return _mm_movemask_ps (beyondSnap.m) == 15;
        }

        void finish (bool both) noexcept
        {
            for (auto* bank : { &a, &b })
                for (auto& filter : *bank)
                    filter.store (both);
        }

    private:
        using StereoBank = std::array<StereoBiquad, 4>;

        static StereoBiquad bankPair (CharacterEqualiser& equaliser, int first, int second, bool bankB, size_t position) noexcept
        {
            auto& one = equaliser.channels[(size_t) first];
            auto& other = equaliser.channels[(size_t) second];
            return { (bankB ? one.b : one.a)[position], (bankB ? other.b : other.a)[position] };
        }

        static StereoFloat run (StereoBank& bank, StereoFloat sample) noexcept
        {
            for (auto& filter : bank)
                sample = filter.process (sample);
            return sample;
        }

        static bool passesUnchanged (const StereoBank& bank) noexcept
        {
            return std::all_of (bank.begin(), bank.end(), [] (const auto& filter) { return filter.passesUnchanged(); });
        }

        StereoBank a, b;
        bool unchanged = false;
    };

    bool isCrossfading() const noexcept { return crossfade.isSmoothing(); }

    /** Without a crossfade: whether the running bank of channels `first` and `second` passes
        the signal as it is (0 dB and no state), the test a Runner makes, without loading it. */
    bool runningBankRests (int first, int second) noexcept;
    bool isLoadPending() const noexcept { return loadPending; }

private:
    using Bank = std::array<BiquadFilter, 4>;

    struct ChannelBanks
    {
        Bank a, b;
    };

    void loadBank (const Settings& settings) noexcept;
    void setBank (bool bankB, const Settings& settings) noexcept;
    bool isLastApplied (const Settings& settings) const noexcept;

    double sampleRate = 44100.0;
    std::array<ChannelBanks, 2> channels;
    juce::SmoothedValue<float> crossfade;
    bool nextIsB = true;
    bool loadPending = false;
    Settings pending;
    Settings lastApplied { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::quiet_NaN() };
};
