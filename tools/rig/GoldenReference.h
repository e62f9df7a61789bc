#pragma once

#include "rig/GoldenScenarios.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <optional>
#include <vector>

/** The reference files of the golden renders: one per scenario, holding each
    signal's render as every `step`-th frame of each channel (a prime step, so
    that over a render every position within a 512-sample call is kept) and a
    hash of every sample's bits, which tells whether a new render is bit-exact. */
namespace golden
{
inline constexpr int storageStep = 19;

struct StoredRender
{
    int numFrames = 0;
    std::uint64_t hash = 0;
    /** The kept frames, per channel. */
    std::vector<std::vector<float>> channels;
};

struct Reference
{
    int step = storageStep;
    std::vector<StoredRender> renders; // in the order of allSignals
};

/** FNV-1a over the bits of every sample, channel by channel. */
std::uint64_t hashOf (const juce::AudioBuffer<float>& audio) noexcept;

StoredRender storeRender (const juce::AudioBuffer<float>& audio, int step);

/** The scenario's reference file in `folder`. */
juce::File referenceFile (const juce::File& folder, const Scenario& scenario);

/** Writes through a temporary sibling: a failed write leaves the old file whole. */
bool writeReference (const juce::File& file, const Reference& reference);

/** Empty when the file is missing or not a well-formed reference. */
std::optional<Reference> readReference (const juce::File& file);

/** How far a new render lies from its reference, at the largest difference. */
struct Deviation
{
    bool sameShape = false;
    bool bitExact = false;
    float largest = 0.0f;
    int channel = 0;
    int frame = 0;
    float expected = 0.0f;
    float actual = 0.0f;
};

Deviation compare (const StoredRender& reference, const juce::AudioBuffer<float>& render, int step);
} // namespace golden
