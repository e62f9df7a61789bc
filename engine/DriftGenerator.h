#pragma once

#include "engine/DriftFrame.h"

#include <juce_core/juce_core.h>

/** One slowly wandering value near 1: it glides toward a random target that
    changes every one to three blocks, at the speed of its period in real time. */
struct DriftWalker
{
    float value = 1.0f;
    float target = 1.0f;
    float periodMs = 6.0f;
    float depth = 0.0003f;
    int countdown = 0;
};

/** Tiny, slow random variations of the engine's gains, release time and
    threshold, scaled by the drive and wider in dual mono, so that the two
    channels and successive blocks never behave exactly alike. With drive at 0
    every frame is neutral. Audio thread only, apart from prepare. */
class DriftGenerator
{
public:
    void prepare (double sampleRate);

    /** The frame of a call of `numSamples` samples: the walkers advance by the
        call's length, whatever block size the host announced. */
    void nextFrame (DriftFrame& frame, bool dualMono, float drive, int numSamples) noexcept;

private:
    void advanceWalker (DriftWalker& walker, int numSamples) noexcept;

    juce::Random random;
    double sampleRate = 44100.0;
    DriftWalker common, left, right, level, release;
};

/** The threshold drift in dB for a walker value: 20 log10 of v (v held to
    0.5 ... 2), limited to +-0.02 dB. */
float driftOffsetDb (float walkerValue) noexcept;
