#pragma once

#include <array>
#include <cstddef>

/** One block's drift values, handed from the processor's DriftGenerator to the
    engine. The default frame is neutral: gains 1, no threshold offset. */
struct DriftFrame
{
    enum Slot
    {
        inputGainLeft = 0,
        inputGainRight = 1,
        driveGainLeft = 2,
        driveGainRight = 3,
        sidechainGainLeft = 4,
        sidechainGainRight = 5,
        transformerGainLeft = 6,
        transformerGainRight = 7,
        outputLevel = 8,
        releaseTimeFactor = 9,
        thresholdOffsetDb = 10,
        numSlots = 11
    };

    std::array<float, numSlots> values { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f };

    float operator[] (Slot slot) const noexcept { return values[(std::size_t) slot]; }
    float& operator[] (Slot slot) noexcept { return values[(std::size_t) slot]; }

    void setNeutral() noexcept { *this = DriftFrame(); }
};
