/*
 * Checks the automatic gain at three levels: its pure formulas against fixed numbers, the bare
 * stage on constant input, and the engine with auto gain on against the same engine with it off.
 * Constant 1 input makes the stage's output its gain, while a very quiet sine keeps the compressor
 * idle so that the ratio of two engine runs is the added gain. Settled values are read late in a
 * run, and glides are judged by the largest change in dB between neighbouring usable samples.
 * Processing overwrites its buffers and the stages and rigs keep state between calls, so the order
 * of settings and calls within a test matters.
 */
#include "engine/AutomaticGain.h"
#include "support/AudioExpectations.h"
#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"

#include <gtest/gtest.h>

namespace id = ParameterIds;
namespace sig = engineSignals;

namespace
{
// Cast to int, this also serves as the number of samples in one second.
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
// Expected on top of the make-up when the input gain is exactly 0 dB; the cases with another input
// gain leave it out.
constexpr float unityBoostDb = 0.5f;

/** Settings as the engine hands them over at rest: type 0, hard knee, peak
    detector, 100 ms release, no character, auto release off, auto gain on. */
AutoGainSettings restingSettings (float thresholdDb, float inputGainDb = 0.0f)
{
    // The fields not set here keep the defaults of AutoGainSettings, so the expected numbers below
    // depend on those defaults too.
    AutoGainSettings s;
    s.effectiveThresholdDb = thresholdDb;
    s.inputGainDb = inputGainDb;
    s.autoGainOn = true;
    return s;
}

/** Runs a stage over a constant 1 in calls of `blockSize`: each output sample is the stage's total gain. */
std::vector<float> totalGains (AutomaticGain& stage, int numSamples, int callSize, const AutoGainSettings& settings,
                               bool stereo = false, const float (&reductionPerSampleDb)[3] = { 0.0f, 0.0f, 0.0f })
{
    // Both channels are filled even for a mono run, but the left one alone is returned. A test of
    // the right channel has to ask the stage itself.
    std::vector<float> left ((size_t) numSamples, 1.0f), right ((size_t) numSamples, 1.0f);
    std::vector<float> tracks[3];
    // The reduction is constant, so one track of `callSize` samples serves all calls, including a
    // shorter last one.
    for (int k = 0; k < 3; ++k)
        tracks[k].assign ((size_t) callSize, reductionPerSampleDb[k]);
    for (int start = 0; start < numSamples; start += callSize)
    {
        const auto n = juce::jmin (callSize, numSamples - start);
        float* channels[] { left.data() + start, right.data() + start };
        stage.process (channels, stereo, n, settings, { { tracks[0].data(), tracks[1].data(), tracks[2].data() } });
    }
    return left;
}

// A gain of zero or below gives -200 dB, so a ratio with flipped polarity fails a lower limit
// instead of passing unnoticed.
float toDb (float gain) { return juce::Decibels::gainToDecibels (gain, -200.0f); }

/** The engine's output with auto gain on against the same engine with it off:
    the ratio is what the automatic gain adds. */
struct AutoGainComparison
{
    // The two runs share input and settings and differ in autoGainOn alone, so what the rest of
    // the engine does to the level drops out of the ratio.
    AutoGainComparison (const EngineSettings& settings, const juce::AudioBuffer<float>& input)
        : on (processedByEngine (settings + EngineSettings { { id::autoGainOn, 1.0f } }, input, rate, blockSize)),
          off (processedByEngine (settings + EngineSettings { { id::autoGainOn, 0.0f } }, input, rate, blockSize))
    {
    }

    // Measures from three quarters of the run, when the glide has settled: index 108000, or 2.25
    // s, for a run of 3 s.
    float settledGainDb (int channel = 0) const { return sig::gainDb (off, on, channel, off.getNumSamples() * 3 / 4); }

    juce::AudioBuffer<float> on, off;
};

/** Quiet enough that nothing compresses, whatever the threshold and input gain of the cases. */
juce::AudioBuffer<float> quietSine (int numChannels, float seconds)
{
    // An amplitude of 0.0003 is about -70.5 dB. Even the case with 30 dB of input gain only brings
    // it to about -40.5 dB, against a threshold of 0 dB.
    return sig::sine (numChannels, (int) (seconds * rate), rate, 1000.0, 0.0003f);
}
} // namespace

TEST (AutomaticGain, TheStaticMakeupFollowsTheThresholdAndTheSettings)
{
    struct Case
    {
        const char* name;
        AutoGainSettings settings;
        float factor, makeupDb;
    };

    // Starts from the resting settings and lets the case change what it is about, so a row shows
    // its differences alone.
    const auto with = [] (float thresholdDb, auto&& change) {
        auto s = restingSettings (thresholdDb);
        change (s);
        return s;
    };

    // The make-up scales with the factor: both rows at -40 dB rest on the same 9.642 dB, as
    // 9.30984 / 0.965558 and as 12.05241 / 1.25. At rest the factor itself rises by about 0.000947
    // per dB of lower threshold, from 0.927693 at 0 dB to 0.944733 at -18 dB.
    const Case cases[] = {
        { "-18 dB, the worked example", restingSettings (-18.0f), 0.944733f, 3.49404f },
        { "-40 dB", restingSettings (-40.0f), 0.965558f, 9.30984f },
        { "0 dB: nothing to make up", restingSettings (0.0f), 0.927693f, 0.0f },
        { "-3 dB: a small make-up fades in", restingSettings (-3.0f), 0.930533f, 0.21423f },
        { "-6 dB", restingSettings (-6.0f), 0.933373f, 0.92369f },
        { "type 1 at -18 dB (-20 effective)", with (-20.0f, [] (auto& s) { s.compressorType = CompressorType::two; }), 0.896803f, 3.76379f },
        { "type 3, soft knee, RMS, auto release, 400 ms", with (-30.0f, [] (auto& s) {
              // The type number in a case's name is not the enumerator's: type 3 is `zero` here,
              // type 1 is `two` and type 2 is `one`.
              s.compressorType = CompressorType::zero;
              s.kneeHardness = 0.0f;
              s.detector = 0.0f;
              s.autoRelease = true;
              s.releaseMs = 400.0f;
          }),
          0.781428f, 5.33490f },
        { "type 2 with character and detail", with (-24.0f, [] (auto& s) {
              s.compressorType = CompressorType::one;
              s.depthDb = -12.0f;
              s.clarityDb = 6.0f;
              s.toneDb = 12.0f;
              s.detail = 10.0f;
          }),
          1.028096f, 5.37006f },
        { "everything up: the factor's limit", with (-40.0f, [] (auto& s) {
              s.compressorType = CompressorType::one;
              s.releaseMs = 1500.0f;
              s.autoRelease = true;
              s.depthDb = 24.0f;
              s.clarityDb = 12.0f;
              s.toneDb = 12.0f;
              s.detail = 10.0f;
          }),
          1.25f, 12.05241f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The computed factor, not the expected one, goes on into the make-up, so a wrong factor
        // can fail both checks. An error of 1e-5 in it moves the largest make-up by about 1e-4 dB,
        // which is why the second tolerance is wider.
        const auto factor = autoGain::settingsFactor (c.settings);
        EXPECT_NEAR (factor, c.factor, 1.0e-5f);
        EXPECT_NEAR (autoGain::staticMakeupDb (c.settings.effectiveThresholdDb, factor), c.makeupDb, 1.0e-4f);
    }
}

TEST (AutomaticGain, TheCompensationOfARaisedInputKeepsAtLeastAThirdOfIt)
{
    struct Case
    {
        // Reduction is given as a positive number of dB, and the compensation is negative when it
        // takes back a raised input.
        float inputGainDb, averageReductionDb, makeupDb, compensationDb;
    };
    // Second row: 5 - 3.49 = 1.51 dB of reduction beyond the make-up, and 6 - 1.51 = 4.49 dB is
    // taken back. Third row: 20 - 3.49 = 16.51 dB would leave nothing, so the floor of 0.35 * 6 =
    // 2.1 dB holds. Reduction below the make-up does not enlarge the compensation, as the first
    // row shows.
    const Case cases[] = {
        { 6.0f, 0.0f, 3.49f, -6.0f },   // no reduction beyond the make-up: all of it
        { 6.0f, 5.0f, 3.49f, -4.49f },  // less what the compressor takes beyond the make-up
        { 6.0f, 20.0f, 3.49f, -2.1f },  // but at least 35 %
        { 10.0f, 0.0f, 0.0f, -10.0f },
        { 10.0f, 4.0f, 0.0f, -6.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (autoGain::inputCompensationDb (c.inputGainDb, c.averageReductionDb, c.makeupDb), c.compensationDb, 1.0e-5f)
            << c.inputGainDb << " dB in, " << c.averageReductionDb << " dB reduction";
}

TEST (AutomaticGain, TheEngineReachesItsMakeupForSeveralThresholdsAndInputGains)
{
    struct Case
    {
        // `type` goes to the engine's mode parameter, and `addedDb` is the settled difference
        // between auto gain on and off.
        float thresholdDb, inputGainDb, type, addedDb;
    };
    // The added gain: the static make-up, the half-decibel lift at 0 dB input gain, and the
    // input gain taken back; held to -18 ... +24 dB.
    const Case cases[] = {
        { -18.0f, 0.0f, 0.0f, 3.49404f + unityBoostDb },
        { -18.0f, 6.0f, 0.0f, 3.49404f - 6.0f },
        { -18.0f, -6.0f, 0.0f, 3.49404f + 6.0f },
        { -40.0f, -12.0f, 0.0f, 9.30984f + 12.0f },
        { -6.0f, 12.0f, 0.0f, 0.92369f - 12.0f },
        { -18.0f, 0.0f, 1.0f, 3.76379f + unityBoostDb },
        { 0.0f, 3.0f, 0.0f, -3.0f },
        { -40.0f, -24.0f, 0.0f, 24.0f },  // 9.3 + 18 (the compensation's limit), held to +24
        { 0.0f, 30.0f, 0.0f, -18.0f },    // the compensation's limit, and the total's
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("threshold " + juce::String (c.thresholdDb) + ", input " + juce::String (c.inputGainDb)
                      + ", type " + juce::String (c.type));
        // The limiter is off so that it cannot hold down the louder run and falsify the ratio.
        const EngineSettings settings { { id::threshold, c.thresholdDb }, { id::inputGain, c.inputGainDb },
                                        { id::mode, c.type },             { id::kneeHard, 0.0f },
                                        { id::safeMode, limiterSetting::off } };
        const AutoGainComparison run (settings, quietSine (2, 3.0f));
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR (run.settledGainDb (ch), c.addedDb, 0.01f);

        // Every sample on the way there stays within the limits.
        for (int i = 0; i < run.on.getNumSamples(); ++i)
        {
            // Near the sine's zero crossings the ratio is mostly rounding error, so those samples
            // are skipped. The gate must stay below the quietest case: 0.0003 lowered by 24 dB is
            // about 1.9e-5.
            const auto off = run.off.getSample (0, i);
            if (std::abs (off) > 1.0e-5f)
            {
                const auto addedDb = toDb (run.on.getSample (0, i) / off);
                // ASSERT ends the test at the first bad sample instead of reporting thousands of
                // them; the extra 0.001 dB leaves room for rounding.
                ASSERT_LE (addedDb, 24.001f) << "sample " << i;
                ASSERT_GE (addedDb, -18.001f) << "sample " << i;
            }
        }
    }
}

TEST (AutomaticGain, SwitchedOffItGlidesToUnityAndThenLeavesTheBufferAlone)
{
    // `never` gets the same settings and input but is not switched on, so it shows what the engine
    // gives without the automatic gain.
    EngineRig on (rate, blockSize), never (rate, blockSize);
    for (auto* rig : { &on, &never })
    {
        applySettings (*rig, { { id::threshold, -30.0f }, { id::safeMode, limiterSetting::off } });
        rig->prepare (rate, blockSize);
    }
    on.set (id::autoGainOn, 1.0f);

    const auto input = quietSine (2, 6.0f);
    auto withAutoGain = input, without = input;
    const auto switchAt = (int) rate;
    // This buffer refers to the samples of `withAutoGain` and copies nothing, so the engine writes
    // straight into the full recording. The tail below continues it from the switch, one second
    // in.
    juce::AudioBuffer<float> head (withAutoGain.getArrayOfWritePointers(), 2, 0, switchAt);
    on.process (head, blockSize);
    on.set (id::autoGainOn, 0.0f);
    juce::AudioBuffer<float> tail (withAutoGain.getArrayOfWritePointers(), 2, switchAt, input.getNumSamples() - switchAt);
    on.process (tail, blockSize);
    never.process (without, blockSize);

    // Down from its make-up: no step, and half way (in dB) within the first 200 ms.
    const auto addedDb = [&] (int i) { return toDb (withAutoGain.getSample (0, i) / without.getSample (0, i)); };
    const auto before = addedDb (switchAt - 1);
    // Makes sure that a real make-up has built up first; otherwise the glide down would prove
    // nothing.
    ASSERT_GT (before, 6.0f);
    // Starting from the last gain before the switch makes a jump on the very first sample after it
    // count as a step.
    float largestStep = 0.0f, previous = before;
    for (int i = switchAt; i < switchAt + (int) (0.2 * rate); ++i)
        if (std::abs (without.getSample (0, i)) > 1.0e-5f)
        {
            largestStep = juce::jmax (largestStep, std::abs (addedDb (i) - previous));
            // Moves on with usable samples alone, so a step across a zero crossing is measured
            // between the samples on either side of it.
            previous = addedDb (i);
        }
    EXPECT_LT (largestStep, 0.01f);
    EXPECT_LT (previous, before / 2.0f);

    // Asks for identical samples, not close ones: a gain merely near unity would still alter the
    // signal.
    const auto agreement = sig::firstIndexOfExactAgreement (without, withAutoGain);
    // 1e-5 from unity after about 3.4 s of the 300 ms glide.
    EXPECT_GT (agreement, switchAt + 3 * (int) rate);
    // Together the two limits put the agreement between 4 s and 5.5 s of the recording. Earlier
    // would mean that the glide was cut short, later that it does not come to rest in time.
    EXPECT_LT (agreement, input.getNumSamples() - (int) (0.5 * rate)) << "at rest, the stage stops touching the buffer";
}

TEST (AutomaticGain, TheHalfDecibelLiftGlidesWithTheGain)
{
    // The lift at 0 dB input gain goes when the input gain moves to +3 dB (and comes back).
    for (const auto change : { 3.0f, 0.0f })
    {
        SCOPED_TRACE ("input gain to " + juce::String (change));
        // Start and change are opposites: 0 to +3 dB removes the lift, +3 to 0 dB brings it back.
        const auto start = change == 0.0f ? 3.0f : 0.0f;
        EngineRig on (rate, blockSize), off (rate, blockSize);
        for (auto* rig : { &on, &off })
        {
            applySettings (*rig, { { id::threshold, -18.0f }, { id::inputGain, start }, { id::safeMode, limiterSetting::off } });
            rig->prepare (rate, blockSize);
        }
        on.set (id::autoGainOn, 1.0f);

        const auto input = quietSine (1, 3.0f);
        auto a = input, b = input;
        // Two seconds let the gain settle, so the steps measured later come from the change of
        // input gain and not from switching on.
        const auto changeAt = 2 * (int) rate;
        juce::AudioBuffer<float> headA (a.getArrayOfWritePointers(), 1, 0, changeAt), headB (b.getArrayOfWritePointers(), 1, 0, changeAt);
        on.process (headA, blockSize);
        off.process (headB, blockSize);
        on.set (id::inputGain, change);
        // The reference gets the same change at the same sample; otherwise the input gain itself
        // would show up in the ratio as a step.
        off.set (id::inputGain, change);
        juce::AudioBuffer<float> tailA (a.getArrayOfWritePointers(), 1, changeAt, (int) rate), tailB (b.getArrayOfWritePointers(), 1, changeAt, (int) rate);
        on.process (tailA, blockSize);
        off.process (tailB, blockSize);

        float largestStep = 0.0f, previous = 0.0f;
        bool first = true;
        // Begins 100 samples early, about two periods of the sine, so `previous` holds the old
        // gain before the change takes effect.
        for (int i = changeAt - 100; i < a.getNumSamples(); ++i)
            if (std::abs (b.getSample (0, i)) > 1.0e-5f)
            {
                const auto addedDb = toDb (a.getSample (0, i) / b.getSample (0, i));
                // The first usable sample has no predecessor; compared with the initial 0 it would
                // count the whole added gain as a step.
                if (! first)
                    largestStep = juce::jmax (largestStep, std::abs (addedDb - previous));
                previous = addedDb;
                first = false;
            }
        EXPECT_LT (largestStep, 0.01f) << "no step of half a decibel";
        // At +3 dB this is 3.49404 - 3 = 0.49404 dB; back at 0 dB it is 3.49404 + 0.5 = 3.99404
        // dB.
        EXPECT_NEAR (previous, 3.49404f - change + (change == 0.0f ? unityBoostDb : 0.0f), 0.02f);
    }
}

TEST (AutomaticGain, TheFastWindowLastsItsTimeAtAnyBlockSize)
{
    // A fresh stage per call size, so that each trajectory starts at unity with its fast window
    // unopened.
    const auto trajectory = [] (int callSize) {
        AutomaticGain stage;
        stage.prepare (rate, false);
        return totalGains (stage, (int) rate, callSize, restingSettings (-30.0f));
    };

    const auto reference = trajectory (32);
    // The window is 1680 samples at 48 kHz. It ends inside a call of 480 (after 3.5 calls) and
    // well within the first call of 4096 or 16384, so a window counted in whole calls would fail
    // here.
    for (const auto callSize : { 1, 480, 4096, 16384 })
    {
        SCOPED_TRACE ("calls of " + juce::String (callSize));
        const auto gains = trajectory (callSize);
        for (size_t i = 0; i < gains.size(); ++i)
            ASSERT_NEAR (gains[i], reference[i], 1.0e-6f * reference[i]) << "sample " << i;
    }

    // Switching on opens 35 ms of the fast rise (35 ms), then the normal rise (90 ms) takes over.
    const auto target = reference.back();
    const auto fastEnd = (size_t) (0.035 * rate);
    // The share of the way from unity to the target that is still left, read at the window's last
    // sample. After one time constant it is 1/e, about 0.368.
    const auto remainingAtFastEnd = (target - reference[fastEnd - 1]) / (target - 1.0f);
    EXPECT_NEAR (remainingAtFastEnd, std::exp (-1.0f), 1.0e-3f);
}

// Once a glide has come to rest its step changes nothing, and the rest of each call
// takes its gains as they are: at any call size every sample is the same, bit for bit,
// also with each channel of dual mono at a gain of its own.
TEST (AutomaticGain, AGlideAtRestGivesTheSameSamplesAtAnyCallSize)
{
    const auto render = [] (int callSize) {
        AutomaticGain stage;
        stage.prepare (rate, true);
        auto settings = restingSettings (-18.0f, 6.0f);
        settings.dualMono = true;
        // Long enough for the glides to stop completely, so the comparison covers both the moving
        // part and the part at rest.
        const auto numSamples = 20 * (int) rate;
        juce::AudioBuffer<float> audio (2, numSamples);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (audio.getWritePointer (ch), ch == 0 ? 1.0f : 0.5f, numSamples);
        // 10 dB reduction on the left only: the channels compensate differently.
        std::vector<float> tracks[3];
        // Track 1 is the right channel's reduction in dual mono; the other two carry 10 dB.
        for (int k = 0; k < 3; ++k)
            tracks[k].assign ((size_t) callSize, k == 1 ? 0.0f : 10.0f);
        for (int start = 0; start < numSamples; start += callSize)
        {
            const auto n = juce::jmin (callSize, numSamples - start);
            float* channels[] { audio.getWritePointer (0, start), audio.getWritePointer (1, start) };
            stage.process (channels, true, n, settings, { { tracks[0].data(), tracks[1].data(), tracks[2].data() } });
        }
        return audio;
    };

    const auto reference = render (1);
    // The glide has come to rest well before the end: the last second holds one gain per channel.
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto* samples = reference.getReadPointer (ch);
        const auto last = reference.getNumSamples() - 1;
        // The input is constant, so equal samples one second apart mean an equal gain.
        EXPECT_EQ (samples[last - (int) rate], samples[last]) << "channel " << ch;
    }
    const auto last = reference.getNumSamples() - 1;
    // Divides out the input levels of 1 and 0.5. The compensations should be -2.1 and -6 dB, 3.9
    // dB apart; if both channels shared a gain, the test would not cover separate glides.
    EXPECT_GT (std::abs (toDb (reference.getSample (0, last) / 1.0f) - toDb (reference.getSample (1, last) / 0.5f)), 1.0f);

    for (const auto callSize : { 512, 4096, 16384 })
    {
        SCOPED_TRACE ("calls of " + juce::String (callSize));
        const auto audio = render (callSize);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                ASSERT_EQ (audio.getSample (ch, i), reference.getSample (ch, i)) << "channel " << ch << ", sample " << i;
    }
}

TEST (AutomaticGain, DualMonoCompensatesEachChannelForItsOwnReduction)
{
    struct Case
    {
        bool stereo, dualMono;
        float leftDb, rightDb;
    };
    // +6 dB input, static make-up 3.49 dB; 10 dB reduction on the left only.
    const Case cases[] = {
        { true, true, -6.0f + 3.9f, -6.0f },
        { true, false, -6.0f + 3.9f, -6.0f + 3.9f },
        { false, true, -6.0f + 3.9f, -6.0f + 3.9f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.stereo ? "stereo" : "mono") + (c.dualMono ? ", dual mono" : ""));
        AutomaticGain stage;
        stage.prepare (rate, true);
        auto settings = restingSettings (-18.0f, 6.0f);
        settings.dualMono = c.dualMono;
        // The returned gains are not needed: the run is there to settle the stage, whose
        // compensation is then read directly.
        totalGains (stage, 2 * (int) rate, blockSize, settings, c.stereo, { 10.0f, 0.0f, 10.0f });
        EXPECT_NEAR (stage.compensationDb (0), c.leftDb, 1.0e-3f);
        EXPECT_NEAR (stage.compensationDb (1), c.rightDb, 1.0e-3f);
    }
}

TEST (AutomaticGain, TheReadoutHasItsFixedFormat)
{
    struct Case
    {
        const char* name;
        AutoGainSettings settings;
        // With 0 samples the stage is not run, and the text shows the state that prepare leaves.
        int numSamples, callSize;
        const char* text;
    };
    // In the second case 25 ms are 1200 samples, and the call of 512 leaves 688. The settled gain
    // of 1.584 is 3.49404 + 0.5 = 3.99404 dB. The compensation has a line of its own and is not
    // part of gain or target, which stay at 1.000 while it reaches 6 dB.
    const Case cases[] = {
        { "after prepare", restingSettings (-18.0f), 0, blockSize,
          "AG dbg\ngain L/R 1.000 / 1.000\ntarget L/R 1.000 / 1.000\ninput comp L/R 0.00 / 0.00 dB\nfast 0" },
        { "the first call opens 25 ms", restingSettings (0.0f, -6.0f), blockSize, blockSize,
          "AG dbg\ngain L/R 1.000 / 1.000\ntarget L/R 1.000 / 1.000\ninput comp L/R 0.35 / 0.35 dB\nfast 688" },
        { "settled, lowered input", restingSettings (0.0f, -6.0f), 4 * (int) rate, blockSize,
          "AG dbg\ngain L/R 1.000 / 1.000\ntarget L/R 1.000 / 1.000\ninput comp L/R 6.00 / 6.00 dB\nfast 0" },
        { "settled make-up with the lift", restingSettings (-18.0f), 4 * (int) rate, blockSize,
          "AG dbg\ngain L/R 1.584 / 1.584\ntarget L/R 1.584 / 1.584\ninput comp L/R 0.00 / 0.00 dB\nfast 0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AutomaticGain stage;
        stage.prepare (rate, true);
        if (c.numSamples > 0)
            totalGains (stage, c.numSamples, c.callSize, c.settings, true);
        // Compares the whole text, so labels, line breaks and the number of decimals are fixed as
        // well.
        EXPECT_EQ (stage.getDebugText(), juce::String (c.text));
    }

    // The rig has processed nothing yet, so its text must equal the one after prepare. That case
    // has to stay first in the table.
    EngineRig rig (rate, blockSize);
    EXPECT_EQ (rig.engine->getAutoGainDebugText(), juce::String (cases[0].text)) << "the engine's readout";
}
