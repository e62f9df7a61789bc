#pragma once

#include "processor/MeterSource.h"

#include <array>

/** Meter values fed by a test: `publish` stores them and advances the count, as the
    engine does at the end of a block. */
struct FakeMeterSource final : MeterSource
{
    std::array<float, 2> levelDb { -100.0f, -100.0f };
    std::array<float, 2> reductionDb { 0.0f, 0.0f };
    juce::uint32 count = 0;
    int channels = 2;

    void publish (float leftLevelDb, float rightLevelDb, float leftReductionDb = 0.0f, float rightReductionDb = 0.0f)
    {
        levelDb = { leftLevelDb, rightLevelDb };
        reductionDb = { leftReductionDb, rightReductionDb };
        ++count;
    }

    float getOutputLevelDb (int channel) const override { return levelDb[channel == 0 ? 0u : 1u]; }
    float getGainReductionDb (int channel) const override { return reductionDb[channel == 0 ? 0u : 1u]; }
    juce::uint32 getMeterResetCount() const override { return count; }
    int getMeterChannelCount() const override { return channels; }
};
