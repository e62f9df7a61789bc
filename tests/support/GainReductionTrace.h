#pragma once

#include "rig/EngineRig.h"

#include <vector>

/** The gain-reduction meters of an engine, read after every call of a few
    samples: the gain computer's deepest gain in each short call, in dB. */
struct GainReductionTrace
{
    int callSize = 1;
    double sampleRate = 48000.0;
    std::vector<float> left, right;

    /** Runs `audio` in place through `rig` in calls of `samplesPerCall`, recording both meters. */
    static GainReductionTrace record (EngineRig& rig, juce::AudioBuffer<float>& audio, int samplesPerCall)
    {
        GainReductionTrace trace;
        trace.callSize = samplesPerCall;
        trace.sampleRate = rig.sampleRate();
        for (int start = 0; start < audio.getNumSamples(); start += samplesPerCall)
        {
            const auto length = juce::jmin (samplesPerCall, audio.getNumSamples() - start);
            juce::AudioBuffer<float> call (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
            rig.processBlock (call);
            trace.left.push_back (rig.engine->meters.gainReductionDb (0));
            trace.right.push_back (rig.engine->meters.gainReductionDb (1));
        }
        return trace;
    }

    /** A call size that resolves about 1/12 ms at any sample rate. */
    static int fineCallSize (double sampleRate) { return juce::jmax (1, (int) std::lround (sampleRate / 12000.0)); }

    int callAt (double ms) const { return (int) (ms * 0.001 * sampleRate) / callSize; }
    double msAt (int call) const { return (double) call * callSize * 1000.0 / sampleRate; }

    /** Milliseconds from `fromMs` until the left meter first satisfies `reached`; -1 when it never does. */
    template <typename Condition>
    double msUntil (double fromMs, Condition&& reached) const
    {
        for (auto i = (size_t) callAt (fromMs); i < left.size(); ++i)
            if (reached (left[i]))
                return msAt ((int) i + 1) - fromMs;
        return -1.0;
    }
};
