#include "engine/EnvelopeFollower.h"
#include "engine/ReleaseStages.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <vector>

namespace
{
using Qelvar::dsp::StereoFloat;

constexpr double sampleRate = 48000.0;
constexpr float attackCoefficient = 0.2f;
constexpr float thresholdDb = -20.0f;
constexpr float drift = 1.01f;

/** Loud and quiet spans of up to 3000 samples around -20 dBFS, steady or noisy:
    releases that end in each of the stages, between attacks of one sample and of many. */
std::vector<float> burstyLevels (int length)
{
    juce::Random random (23);
    std::vector<float> levels;
    while ((int) levels.size() < length)
    {
        const auto span = 1 + random.nextInt (3000);
        const auto loudness = random.nextBool() ? 0.3f : 0.02f;
        const auto spread = random.nextBool() ? 1.0f : 0.0f;
        for (int i = 0; i < span; ++i)
            levels.push_back (loudness * (1.0f + spread * (random.nextFloat() - 0.5f)));
    }
    levels.resize ((size_t) length);
    return levels;
}

/** The release control of the stretch starting at `frame`: it moves now and then, so
    that the smoothed release time moves within stretches. */
float releaseControlAt (int frame) noexcept
{
    return (frame / 5000) % 2 == 0 ? 80.0f : 150.0f;
}
} // namespace

// Many samples of the release at once land where as many single samples do.
TEST (ReleaseStages, CountingManySamplesEqualsCountingEachOne)
{
    struct Case
    {
        std::uint8_t stage;
        int counter, secondLength, samples;
    };
    constexpr Case cases[] {
        { ReleaseStages::armed, 0, 5, 7 },  { ReleaseStages::first, 10, 5, 0 },  { ReleaseStages::first, 10, 5, 9 },
        { ReleaseStages::first, 10, 5, 10 }, { ReleaseStages::first, 10, 5, 14 }, { ReleaseStages::first, 10, 5, 15 },
        { ReleaseStages::first, 10, 5, 200 }, { ReleaseStages::first, 1, 1, 1 },  { ReleaseStages::first, 1, 1, 2 },
        { ReleaseStages::first, 0, 3, 2 },  { ReleaseStages::second, 4, 9, 3 },  { ReleaseStages::second, 4, 9, 4 },
        { ReleaseStages::second, -2, 9, 5 }, { ReleaseStages::final, 0, 9, 50 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "stage " << (int) c.stage << ", counter " << c.counter << ", samples " << c.samples);
        ReleaseStages many;
        many.stage = c.stage;
        many.counter = c.counter;
        many.secondLength = c.secondLength;
        auto each = many;

        many.count (c.samples);
        for (int i = 0; i < c.samples; ++i)
            each.count();
        EXPECT_EQ (many.stage, each.stage);
        EXPECT_EQ (many.counter, each.counter);
    }
}

// The manual envelope of mono over stretches leaves its release stages as the envelope
// taken sample by sample does: a switch to the program-dependent release, which goes
// on with those stages, gives the same envelope bit for bit, wherever it falls.
TEST (ReleaseStages, ManualStretchesLeaveTheStagesOfSingleSteps)
{
    constexpr int stretchLengths[] { 128, 1, 37, 128, 90, 5, 128, 128 };
    constexpr int programLength = 6000;
    const auto levels = burstyLevels (40000);

    for (int switchAt = 700; switchAt + programLength < (int) levels.size(); switchAt += 700)
    {
        SCOPED_TRACE (testing::Message() << "switch at sample " << switchAt);
        EnvelopeFollower stretched, single;
        stretched.prepare (sampleRate, 80.0f);
        single.prepare (sampleRate, 80.0f);

        std::vector<StereoFloat> in (128), out (128);
        for (int start = 0, s = 0; start < switchAt; ++s)
        {
            const auto n = juce::jmin (stretchLengths[(size_t) s % std::size (stretchLengths)], switchAt - start);
            const auto releaseControl = releaseControlAt (start);
            for (int i = 0; i < n; ++i)
                in[(size_t) i] = StereoFloat (levels[(size_t) (start + i)]);
            stretched.followManualStretch<false> (in.data(), out.data(), n, attackCoefficient, thresholdDb, releaseControl,
                                                  drift);
            for (int i = 0; i < n; ++i)
                single.followManualChannel (0, levels[(size_t) (start + i)], attackCoefficient, thresholdDb,
                                            single.nextReleaseMs (releaseControl, drift));
            start += n;
        }
        ASSERT_EQ (stretched.envelope (0), single.envelope (0));

        for (int i = 0; i < programLength; ++i)
        {
            if (i % 64 == 0)
            {
                stretched.computeTimings (CompressorType::two, 64);
                single.computeTimings (CompressorType::two, 64);
            }
            const auto level = levels[(size_t) (switchAt + i)];
            const DetectorReading reading { level, level, level };
            // A short manual release, which the program-dependent stages outlast.
            const auto releaseControl = 10.0f;
            stretched.followProgramChannel (0, reading, stretched.nextReleaseMs (releaseControl, drift), true);
            single.followProgramChannel (0, reading, single.nextReleaseMs (releaseControl, drift), true);
            if (stretched.envelope (0) != single.envelope (0))
            {
                ADD_FAILURE() << "the envelopes part " << i << " samples after the switch";
                break;
            }
        }
    }
}
