#pragma once

#include "engine/PeakVoicing.h"

#include <array>
#include <cstddef>

/** The four compressor types, in the order of the "mode" choice and named as
    its choices read: the value is the stored index, "type 0" ... "type 3" in
    the comments of the engine. */
enum class CompressorType
{
    three,
    two,
    one,
    zero
};

inline constexpr int numCompressorTypes = 4;

/** How strongly each stage of the input colours the signal. */
struct TypeVoicingFactors
{
    /** The share of the transformer curve at full transformer. */
    float transformerAmount = 1.0f;
    /** The drive's wet share per squared drive amount. */
    float driveWet = 1.0f;
    /** The soft clip's strength. */
    float softClipAmount = 1.0f;
    /** How much of the low bump the drive blends in per drive amount. */
    float lowBumpBlend = 1.0f;
};

/** Everything that sets one compressor type apart from the others. */
struct CompressorTypeTraits
{
    /** The ratio at the threshold, and how far it rises over the first 12 dB above it. */
    float ratioAtThreshold;
    float ratioRiseOver12Db;
    /** Instead of that rise: 0.5 from 8 to 14 dB above the threshold and 1.25 more
        from 14 to 24 dB, each along a smooth step. */
    bool ratioRisesInSteps;

    /** The manual attack, and whether the peak detector halves it. */
    float attackMs;
    bool peakDetectorHalvesAttack;

    /** How far the threshold sits below its control. */
    float thresholdLoweringDb;

    /** Detects on its own output: the previous sample's gain weighs the sidechain. */
    bool detectsOwnOutput;

    /** In program-dependent mode the detector follows a fast average instead of the RMS value. */
    bool fastFollowerInProgramMode;

    /** The program-dependent timing family (0 ... 3) the type releases with. */
    int programTimingFamily;

    /** The automatic gain's make-up factor for the type's dynamics. */
    float autoGainFactor;

    /** The peak filters on the input and on the sidechain. */
    PeakVoicing inputVoicing;
    PeakVoicing sidechainVoicing;

    TypeVoicingFactors voicingFactors;
};

// clang-format off
inline constexpr std::array<CompressorTypeTraits, numCompressorTypes> compressorTypeTraits { {
    // ratio                steps  attack       lower  feedback fast   family make-up input voicing          sidechain voicing        input colour
    { 5.0f, 1.5f,           false, 3.0f,  true,  0.0f, false,   false, 1,     0.95f,  { 1500.0, 0.3, 0.53f },  { 4500.0, 0.8, 2.0f },   { 1.07f, 1.07f, 1.06f, 1.0f } },
    { 3.5f, 1.5f,           false, 18.0f, true,  2.0f, true,    false, 0,     0.9f,   { 100.0, 0.4, 0.45f },   { 3000.0, 0.7, 1.5f },   { 1.08f, 1.06f, 1.05f, 1.0f } },
    { 4.5f, 0.4f,           false, 6.0f,  true,  0.0f, false,   false, 2,     0.93f,  { 1000.0, 0.707, 0.0f }, { 6500.0, 0.6, 1.0f },   { 0.75f, 0.8f, 0.7f, 0.95f } },
    { 2.5f, 0.0f,           true,  30.0f, false, 0.0f, false,   true,  3,     0.88f,  { 1000.0, 0.707, 0.0f }, { 3800.0, 0.7, 0.25f },  { 0.6f, 0.7f, 0.6f, 0.75f } },
} };
// clang-format on

constexpr const CompressorTypeTraits& traitsOf (CompressorType type) noexcept
{
    return compressorTypeTraits[(std::size_t) type];
}
