/*
 * Steps the engine's small stages on their own, without an engine around them: drift generator,
 * mode fade, dual mono link, output filters and safety limiter. Each stage is prepared first and
 * then advanced frame by frame or sample by sample, so fade lengths can be counted exactly. The
 * filters and the limiter are driven through short-lived Runner objects, each ended with finish
 * before the next one is built on the same stage.
 */
#include "engine/DriftGenerator.h"
#include "engine/DualMonoLink.h"
#include "engine/ModeTransition.h"
#include "engine/OutputFilters.h"
#include "engine/SafetyLimiter.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The left and right gains, which share one range. The output level, threshold offset and release
// factor have limits of their own and are checked separately.
const DriftFrame::Slot channelSlots[] = {
    DriftFrame::inputGainLeft,     DriftFrame::inputGainRight,     DriftFrame::driveGainLeft,
    DriftFrame::driveGainRight,    DriftFrame::sidechainGainLeft,  DriftFrame::sidechainGainRight,
    DriftFrame::transformerGainLeft, DriftFrame::transformerGainRight,
};

// Draws count frames into one reused DriftFrame and hands each to check. An ASSERT inside a check
// lambda leaves only that lambda, so the drawing goes on after a failure.
template <typename Check>
void drawFrames (DriftGenerator& generator, bool dualMono, float drive, int count, Check&& check, int callLength = 512)
{
    DriftFrame frame;
    for (int i = 0; i < count; ++i)
    {
        generator.nextFrame (frame, dualMono, drive, callLength);
        check (frame);
    }
}
} // namespace

TEST (DriftGenerator, WithoutDriveEveryFrameIsNeutral)
{
    for (const auto dualMono : { false, true })
    {
        DriftGenerator generator;
        generator.prepare (48000.0);
        drawFrames (generator, dualMono, 0.0f, 2000, [] (const DriftFrame& frame) {
            // Slots before thresholdOffsetDb are factors, neutral at 1, while the offset is in
            // decibels and neutral at 0. The loop relies on that slot order.
            for (int slot = 0; slot < DriftFrame::thresholdOffsetDb; ++slot)
                ASSERT_EQ (frame.values[(size_t) slot], 1.0f) << "slot " << slot;
            ASSERT_EQ (frame[DriftFrame::thresholdOffsetDb], 0.0f);
        });
    }
}

TEST (DriftGenerator, StaysWithinItsRanges)
{
    struct Case
    {
        bool dualMono;
        float channelRange;
        float levelRange;
    };

    // Dual mono allows ten times the linked range, for the channel gains and for the output level.
    for (const auto& c : { Case { false, 0.0015f, 0.0012f }, Case { true, 0.015f, 0.012f } })
    {
        SCOPED_TRACE (c.dualMono ? "dual mono" : "linked");
        DriftGenerator generator;
        generator.prepare (44100.0);
        float largestSpread = 0.0f, largestDeviation = 0.0f;
        drawFrames (generator, c.dualMono, 1.0f, 20000, [&] (const DriftFrame& frame) {
            for (const auto slot : channelSlots)
            {
                ASSERT_NEAR (frame[slot], 1.0f, c.channelRange);
                largestDeviation = juce::jmax (largestDeviation, std::abs (frame[slot] - 1.0f));
            }
            ASSERT_NEAR (frame[DriftFrame::outputLevel], 1.0f, c.levelRange);
            ASSERT_LE (std::abs (frame[DriftFrame::thresholdOffsetDb]), 0.02f);
            ASSERT_GT (frame[DriftFrame::releaseTimeFactor], 0.99f);
            ASSERT_LT (frame[DriftFrame::releaseTimeFactor], 1.01f);
            largestSpread = juce::jmax (largestSpread, std::abs (frame[DriftFrame::inputGainLeft] - frame[DriftFrame::inputGainRight]));
            if (! c.dualMono)
            {
                // Linked channels must share one drift value to the bit, or the stereo image would
                // move.
                for (const auto slot : channelSlots)
                    ASSERT_EQ (frame[slot], frame[DriftFrame::inputGainLeft]);
            }
        }, 64);
        // Staying at 1 would satisfy every range above, so the drift must also cover at least a
        // tenth of its range: 0.00015 linked, 0.0015 in dual mono.
        EXPECT_GT (largestDeviation, 0.1f * c.channelRange) << "the drift moves";
        if (c.dualMono)
        {
            EXPECT_GT (largestSpread, 0.0f) << "the channels drift apart";
        }
    }
}

// The walkers glide by the length of each call: a host that announces large
// blocks and then calls with short ones hears the drift at its own speed. One
// step of a 6 to 10 ms period over 32 samples at 48 kHz covers 6 to 10 % of the
// distance to the target (a step the length of a large block would land on it).
// The periods are drawn at random, so the step is averaged over many generators.
TEST (DriftGenerator, GlidesByTheLengthOfEachCall)
{
    constexpr double depth = 0.0003; // linked, drive 1
    double sum = 0.0;
    int steps = 0;
    for (int run = 0; run < 32; ++run)
    {
        // A new generator for each run draws new periods. 32 runs of 4000 frames average 128000
        // steps.
        DriftGenerator generator;
        generator.prepare (48000.0);
        float last = 1.0f;
        drawFrames (generator, false, 1.0f, 4000, [&] (const DriftFrame& frame) {
            sum += std::abs (frame[DriftFrame::inputGainLeft] - last);
            last = frame[DriftFrame::inputGainLeft];
            ++steps;
        }, 32);
    }
    const auto meanStep = sum / steps;
    // The bounds are 1 % and 15 % of the depth, 0.000003 and 0.000045. Steps that landed on their
    // target each time would average well above the upper one.
    EXPECT_LT (meanStep, 0.15 * depth);
    EXPECT_GT (meanStep, 0.01 * depth);
}

TEST (DriftGenerator, OffsetsAreLimitedToTwoHundredthsOfADecibel)
{
    EXPECT_EQ (driftOffsetDb (1.0f), 0.0f);
    EXPECT_NEAR (driftOffsetDb (1.001f), 20.0f * std::log10 (1.001f), 1.0e-6f);
    // 1.5 would be about 3.5 dB and is cut to 0.02. A factor of 0, whose logarithm is minus
    // infinity, must still give the finite lower limit.
    EXPECT_EQ (driftOffsetDb (1.5f), 0.02f);
    EXPECT_EQ (driftOffsetDb (0.0f), -0.02f);
}

TEST (ModeTransition, FadesOutAndBackInTenMilliseconds)
{
    ModeTransition transition;
    transition.prepare (48000.0);
    EXPECT_EQ (transition.next(), 1.0f);

    transition.start();
    int samples = 0;
    float value = 1.0f;
    while (value > 0.0f)
    {
        value = transition.next();
        ++samples;
    }
    // 10 ms at 48 kHz are 480 samples, and the last of them is the first to return 0. The way back
    // takes another 480, hence 960 in total.
    EXPECT_EQ (samples, 480);
    while (! transition.isIdle())
    {
        value = transition.next();
        ++samples;
    }
    EXPECT_EQ (samples, 960);
    EXPECT_EQ (value, 1.0f);
}

TEST (ModeTransition, AChangeDuringAFadeRestartsTheFadeOut)
{
    ModeTransition transition;
    transition.prepare (48000.0);
    transition.start();
    for (int i = 0; i < 480 + 240; ++i) // out, then half way back in
        transition.next();

    transition.start();
    auto previous = transition.next();
    // The fade was about half way back in, so the new fade-out has to go on from there. A jump up
    // to 1 would be heard as a click.
    EXPECT_LT (previous, 0.51f);
    // Stops just short of silence or at it, because the share rises again afterwards and the
    // falling check would no longer hold.
    while (previous > 0.001f)
    {
        const auto value = transition.next();
        ASSERT_LT (value, previous) << "the wet share falls again until it is gone";
        previous = value;
    }
}

TEST (DualMonoLink, SwitchesModeWhenTheCrossfadeEnds)
{
    DualMonoLink link;
    link.prepare (48000.0, false);
    link.retarget (true);

    int samples = 0;
    // The call that returns true is not counted, so 479 means the crossfade ends on the 480th
    // call, after 10 ms.
    while (! link.advance())
        ++samples;
    EXPECT_EQ (samples, 479);
    EXPECT_FALSE (link.isDualMono()) << "until the relink is carried out";
    // advance only reports that the moment has come. The mode changes here, and the pending relink
    // is cleared with it.
    link.completeRelink();
    EXPECT_TRUE (link.isDualMono());
    EXPECT_FALSE (link.isRelinkPending());
}

TEST (DualMonoLink, SwitchingBackEarlyKeepsTheOldMode)
{
    DualMonoLink link;
    link.prepare (48000.0, false);
    link.retarget (true);
    for (int i = 0; i < 240; ++i)
        ASSERT_FALSE (link.advance());

    // Half way through the crossfade the target returns to the mode still in force. No relink may
    // be reported in the next 100 ms, ten times the crossfade.
    link.retarget (false);
    for (int i = 0; i < 4800; ++i)
        ASSERT_FALSE (link.advance());
    EXPECT_FALSE (link.isDualMono());
}

/** One stereo frame through both output filters, as the final loop runs them. */
Qelvar::dsp::StereoFloat filterFrame (OutputFilters& filters, float sample)
{
    // The Runner lives for one frame, so whatever the next frame inherits has to pass through
    // filters.
    OutputFilters::Runner runner (filters);
    const auto filtered = runner.process (Qelvar::dsp::StereoFloat (sample), 1.0f, 1.0f);
    runner.finish (true, true);
    return filtered;
}

bool isFinite (Qelvar::dsp::StereoFloat frame) { return std::isfinite (frame.left()) && std::isfinite (frame.right()); }

TEST (OutputFilters, ClearThemselvesAfterANonFiniteSample)
{
    OutputFilters filters;
    filters.prepare (48000.0, 512, 100.0f, 5000.0f);

    filterFrame (filters, std::numeric_limits<float>::quiet_NaN());
    // A recursive filter feeds its state back, so one NaN spoils later frames even when their
    // input is finite.
    EXPECT_FALSE (isFinite (filterFrame (filters, 0.5f))) << "the state is poisoned";
    EXPECT_TRUE (filters.resetIfNonFinite());

    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE (isFinite (filterFrame (filters, 0.5f)));
    // Returns true only when it had something to clear, so after 100 finite frames it must report
    // false.
    EXPECT_FALSE (filters.resetIfNonFinite());
}

TEST (SafetyLimiter, ClipsWhatTheGainLetsThrough)
{
    SafetyLimiter limiter;
    limiter.prepare (48000.0, LimiterMode::safe);
    // -0.003 dB, about 0.99965: slightly above the limiter's -0.01 dB ceiling, so this bounds the
    // final clip and not the gain.
    const auto clip = std::pow (10.0f, -0.00015f);

    // One limiter takes all four levels, a single sample each. The jump from 2 to a million tests
    // a peak far beyond the one before it, and -3 tests the negative side.
    for (const auto level : { 0.5f, 2.0f, 1.0e6f, -3.0f })
    {
        SafetyLimiter::Runner limiting (limiter);
        const auto step = limiting.nextStep();
        ASSERT_TRUE (step.engaged);
        const auto limited = limiting.process (Qelvar::dsp::StereoFloat (level), step);
        limiting.finish (true, true);
        EXPECT_LE (std::abs (limited.left()), clip);
        EXPECT_LE (std::abs (limited.right()), clip);
    }

    // snap takes effect at once: the very next step is already disengaged, with no glide to wait
    // for.
    limiter.snap (LimiterMode::off);
    SafetyLimiter::Runner limiting (limiter);
    EXPECT_FALSE (limiting.nextStep().engaged);
    limiting.finish (true, true);
}
