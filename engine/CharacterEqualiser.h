#pragma once

#include "engine/Crossfade.h"

#include <juce_audio_basics/juce_audio_basics.h>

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

    float process (int channel, float sample, const Step& step) noexcept
    {
        auto& filters = channels[(size_t) channel];
        if (! step.crossfading)
            return run (step.bankB ? filters.b : filters.a, sample);

        const auto throughA = run (filters.a, sample);
        const auto throughB = run (filters.b, sample);
        return Qelvar::dsp::crossfade (throughA, throughB, step.amountOfB);
    }

    bool isCrossfading() const noexcept { return crossfade.isSmoothing(); }
    bool isLoadPending() const noexcept { return loadPending; }

private:
    using Bank = std::array<juce::IIRFilter, 4>;

    struct ChannelBanks
    {
        Bank a, b;
    };

    static float run (Bank& bank, float sample) noexcept
    {
        for (auto& filter : bank)
            sample = filter.processSingleSampleRaw (sample);
        return sample;
    }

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
