/*
 * Checks a three-control shelving equaliser against a separate calculation of its response:
 * shelfMagnitude works out one shelf from its formulas, designGainDb cascades four of them, and
 * measuredGainDb compares the signal before and after processing. runInCalls plays the host,
 * giving the equaliser one raw setting per call and counting the crossfades that start. The tests
 * move from fixed settings to neutral bit-exactness, then to changes and sweeps arriving during a
 * crossfade, and end with the same shelves reached through engine parameters.
 */
#include "engine/CharacterEqualiser.h"
#include "support/AudioExpectations.h"
#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"

#include <gtest/gtest.h>

#include <complex>
#include <vector>

namespace id = ParameterIds;
namespace sig = engineSignals;

namespace
{
constexpr double rate = 48000.0;
using Settings = CharacterEqualiser::Settings;

/** |H| of a shelf from the audio-EQ cookbook (shelf slope given as Q). */
double shelfMagnitude (bool high, double f0, double q, double gainDb, double frequency)
{
    // The exponent divides by 40, not 20, because the plateau gain of the shelf is a squared: +12
    // dB gives a = 1.995, whose square 3.98 is +12 dB again. At f0 itself the gain is a, half the
    // decibels.
    const auto a = std::pow (10.0, gainDb / 40.0);
    const auto w0 = juce::MathConstants<double>::twoPi * f0 / rate;
    const auto cosW0 = std::cos (w0);
    const auto twoSqrtAAlpha = 2.0 * std::sqrt (a) * std::sin (w0) / (2.0 * q);
    const auto s = high ? -1.0 : 1.0;

    const auto b0 = a * ((a + 1) - s * (a - 1) * cosW0 + twoSqrtAAlpha);
    const auto b1 = s * 2 * a * ((a - 1) - s * (a + 1) * cosW0);
    const auto b2 = a * ((a + 1) - s * (a - 1) * cosW0 - twoSqrtAAlpha);
    const auto a0 = (a + 1) + s * (a - 1) * cosW0 + twoSqrtAAlpha;
    const auto a1 = -s * 2 * ((a - 1) + s * (a + 1) * cosW0);
    const auto a2 = (a + 1) + s * (a - 1) * cosW0 - twoSqrtAAlpha;

    // Evaluates the transfer function on the unit circle, with z1 as one sample of delay at this
    // frequency. The coefficients need no division by a0, which would cancel in the quotient.
    const auto z1 = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequency / rate);
    const auto z2 = z1 * z1;
    return std::abs ((b0 + b1 * z1 + b2 * z2) / (a0 + a1 * z1 + a2 * z2));
}

/** The design: depth low shelf 110 Hz Q 0.707; tone as a low shelf of -tone/2 and
    a high shelf of +tone/2 at 550 Hz Q 0.55; clarity high shelf 3 kHz Q 0.5. */
double designGainDb (const Settings& s, double frequency)
{
    // Filters in series multiply their magnitudes, so their decibels add. The two tone shelves
    // cancel at 550 Hz, where each has half its gain: tone +12 gives -3 and +3 dB there, and tends
    // to -6 dB far below and +6 dB far above.
    const auto magnitude = shelfMagnitude (false, 110.0, 0.707, s.depthDb, frequency)
                           * shelfMagnitude (false, 550.0, 0.55, -s.toneDb / 2.0, frequency)
                           * shelfMagnitude (true, 550.0, 0.55, s.toneDb / 2.0, frequency)
                           * shelfMagnitude (true, 3000.0, 0.5, s.clarityDb, frequency);
    return 20.0 * std::log10 (magnitude);
}

/** Runs both channels through the equaliser in calls of `blockSize` samples,
    with `settingsForCall` giving each call's raw settings. Returns the number of
    bank loads that started a crossfade. */
template <typename SettingsForCall>
int runInCalls (CharacterEqualiser& eq, juce::AudioBuffer<float>& audio, int blockSize, SettingsForCall&& settingsForCall)
{
    int loads = 0;
    for (int start = 0, call = 0; start < audio.getNumSamples(); start += blockSize, ++call)
    {
        // A load shows as isCrossfading turning from false to true across update, so the flag is
        // read on both sides of it. A setting that arrives during a crossfade is not counted until
        // a later update starts its load.
        const auto wasCrossfading = eq.isCrossfading();
        eq.update (settingsForCall (call));
        if (! wasCrossfading && eq.isCrossfading())
            ++loads;

        const auto end = juce::jmin (start + blockSize, audio.getNumSamples());
        const auto stereo = audio.getNumChannels() > 1;
        auto* left = audio.getWritePointer (0);
        // For mono, right points at the left channel, so the stereo load reads valid memory; the
        // write to right[i] below then just puts back the sample stored through left.
        auto* right = audio.getWritePointer (stereo ? 1 : 0);
        CharacterEqualiser::Runner runner (eq, 0, stereo ? 1 : 0);
        for (int i = start; i < end; ++i)
        {
            const auto y = runner.process (Qelvar::dsp::StereoFloat::load (left, right, i), eq.nextStep());
            left[i] = y.left();
            right[i] = stereo ? y.right() : right[i];
        }
        runner.finish (stereo);
    }
    return loads;
}

/** Frequencies with a whole number of samples per period at 48 kHz, so that the
    RMS over whole periods is exact. */
const double testFrequencies[] = { 40.0, 120.0, 600.0, 3000.0, 12000.0 };

// Leaves the first half to start-up and crossfades. Of 48000 samples 24000 remain, which is 20
// periods at 40 Hz and a whole number at the other test frequencies too.
float measuredGainDb (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output)
{
    const auto settled = input.getNumSamples() / 2;
    return sig::gainDb (input, output, 0, settled);
}
} // namespace

TEST (CharacterEqualiser, EachControlFollowsItsShelfDesign)
{
    // The braces hold tone, clarity and depth in that order, so the depth value comes last.
    const std::pair<const char*, Settings> cases[] = {
        { "depth +12", { 0.0f, 0.0f, 12.0f } },     { "depth -24", { 0.0f, 0.0f, -24.0f } },
        { "tone +12", { 12.0f, 0.0f, 0.0f } },      { "tone -7", { -7.0f, 0.0f, 0.0f } },
        { "clarity +12", { 0.0f, 12.0f, 0.0f } },   { "clarity -12", { 0.0f, -12.0f, 0.0f } },
        { "all three", { -4.0f, 9.0f, 18.0f } },
    };

    for (const auto& [name, settings] : cases)
        for (const auto frequency : testFrequencies)
        {
            SCOPED_TRACE (juce::String (name) + " at " + juce::String (frequency) + " Hz");
            CharacterEqualiser eq;
            eq.prepare (rate, settings);
            const auto input = sig::sine (2, 48000, rate, frequency, 0.25f);
            auto output = input;
            runInCalls (eq, output, 512, [&] (int) { return settings; });
            EXPECT_NEAR (measuredGainDb (input, output), designGainDb (settings, frequency), 0.02);
        }
}

TEST (CharacterEqualiser, TheShelvesSitWhereTheControlsSay)
{
    // Anchors of the design itself: the sign and the band of each control.
    EXPECT_NEAR (designGainDb ({ 0.0f, 0.0f, 12.0f }, 40.0), 11.0, 1.0);
    EXPECT_NEAR (designGainDb ({ 0.0f, 0.0f, 12.0f }, 12000.0), 0.0, 0.05);
    EXPECT_NEAR (designGainDb ({ 12.0f, 0.0f, 0.0f }, 40.0), -6.0, 0.2);
    EXPECT_NEAR (designGainDb ({ 12.0f, 0.0f, 0.0f }, 12000.0), 6.0, 0.2);
    EXPECT_NEAR (designGainDb ({ 0.0f, 12.0f, 0.0f }, 40.0), 0.0, 0.05);
    EXPECT_GT (designGainDb ({ 0.0f, 12.0f, 0.0f }, 12000.0), 10.0);
}

TEST (CharacterEqualiser, AtZeroItPassesTheSignalBitExactThroughItsCrossfades)
{
    CharacterEqualiser eq;
    eq.prepare (rate, {});
    const auto input = sig::noise (2, 9600, 0.5f);
    auto output = input;
    // The first call loads the standby bank: a crossfade between two neutral banks.
    const auto loads = runInCalls (eq, output, 256, [] (int call) {
        // Call 10 starts at sample 2560, after the first crossfade of 1200 samples has ended, so a
        // load caused by the step to 1e-7 dB would be counted. Expecting a single load means that
        // so small a change must not start one.
        return Settings { 0.0f, 0.0f, call < 10 ? 0.0f : 1.0e-7f };
    });
    EXPECT_EQ (loads, 1);
    expectIdentical (input, output);
}

TEST (CharacterEqualiser, ChangesDuringACrossfadeEndAtTheNewestSetting)
{
    struct Case
    {
        const char* name;
        Settings start;
        std::vector<Settings> changes; // one per call
    };

    const Case cases[] = {
        { "the newest of three wins", {}, { { 0.0f, 0.0f, 12.0f }, { 0.0f, 0.0f, 6.0f }, { 0.0f, 0.0f, -6.0f } } },
        { "a change and a change back", { 0.0f, 0.0f, 6.0f }, { { 0.0f, 0.0f, 12.0f }, { 0.0f, 0.0f, 6.0f } } },
        { "all three controls at once", {}, { { 6.0f, 0.0f, 0.0f }, { 6.0f, -6.0f, 3.0f } } },
        { "a change back to neutral", {}, { { 3.0f, 3.0f, 3.0f }, {} } },
    };

    for (const auto blockSize : { 64, 300 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + ", blocks of " + juce::String (blockSize));
            // The changes come one call apart, well inside the 25 ms crossfade that the first starts.
            ASSERT_LT (blockSize * ((int) c.changes.size() - 1), (int) (0.025 * rate));
            // By 50 ms the crossfade of the very first call is over, so the first change can load
            // at once. Sample 2400 falls in call 37 for blocks of 64 and starts call 8 for blocks
            // of 300.
            const auto firstChange = (int) (0.05 * rate) / blockSize;
            const auto settingsForCall = [&] (int call) {
                if (call < firstChange)
                    return c.start;
                return c.changes[(size_t) juce::jmin (call - firstChange, (int) c.changes.size() - 1)];
            };

            CharacterEqualiser eq, reference;
            eq.prepare (rate, c.start);
            const auto newest = c.changes.back();
            reference.prepare (rate, newest);

            const auto input = sig::sine (2, 48000, rate, 40.0, 0.25f);
            auto output = input, expected = input;
            // Settings that wait replace one another. Were they queued, the first case would need
            // four loads: one for the first call and one for each of its three changes.
            EXPECT_EQ (runInCalls (eq, output, blockSize, settingsForCall), 3)
                << "the first call's load, the first change at once, and one load for all that waited";
            runInCalls (reference, expected, blockSize, [&] (int) { return newest; });

            EXPECT_FALSE (eq.isLoadPending());
            EXPECT_NEAR (measuredGainDb (input, output), designGainDb (newest, 40.0), 0.02);
            // Once the filters have settled, it runs as if it had always been at the newest setting.
            for (int i = 40000; i < 48000; ++i)
                ASSERT_NEAR (output.getSample (0, i), expected.getSample (0, i), 1.0e-4f) << "sample " << i;
        }
}

TEST (CharacterEqualiser, ContinuousAutomationLoadsAtMostEveryCrossfade)
{
    for (const auto blockSize : { 32, 128 })
    {
        SCOPED_TRACE ("blocks of " + juce::String (blockSize));
        CharacterEqualiser eq;
        eq.prepare (rate, {});
        const auto input = sig::sine (2, 48000, rate, 120.0, 0.25f);
        auto output = input;
        // The sweep lasts 9600 samples, which is 300 calls of 32 or 75 of 128. Tone rises in each
        // of them, by 0.04 or 0.16 dB, so a newer value is waiting whenever a crossfade ends.
        const auto sweepCalls = (int) (0.2 * rate) / blockSize;
        const auto toneForCall = [&] (int call) {
            return Settings { 12.0f * (float) juce::jmin (call, sweepCalls) / (float) sweepCalls, 0.0f, 0.0f };
        };

        const auto loads = runInCalls (eq, output, blockSize, toneForCall);
        // 200 ms of automation: a load starts only in the first call after a crossfade has ended,
        // besides the first call's and the one that follows the sweep.
        const auto callsPerLoad = (int) std::ceil (0.025 * rate / blockSize);
        // A crossfade of 1200 samples takes 38 calls of 32 or 10 of 128, rounded up because a load
        // can start only at a call. Both sizes then allow 7 + 2 = 9 loads. The lower bound fails
        // an equaliser that puts off loading until the sweep stops.
        EXPECT_LE (loads, sweepCalls / callsPerLoad + 2);
        EXPECT_GE (loads, 5);
        EXPECT_NEAR (measuredGainDb (input, output), designGainDb (toneForCall (sweepCalls), 120.0), 0.02)
            << "the latest value is loaded last";
    }
}

TEST (CharacterEqualiser, TheEngineAppliesEachControlAfterTheCompressor)
{
    const std::pair<const char*, Settings> cases[] = {
        { id::depth, { 0.0f, 0.0f, 9.0f } },
        { id::tilt, { -8.0f, 0.0f, 0.0f } },
        { id::clarity, { 0.0f, 10.0f, 0.0f } },
    };

    for (const auto& [parameter, settings] : cases)
        for (const auto frequency : { 40.0, 3000.0 })
        {
            SCOPED_TRACE (juce::String (parameter) + " at " + juce::String (frequency) + " Hz");
            // Just one of the three is non-zero in each case, so the sum picks out the value for
            // the parameter under test: 9 + 0 + 0 for depth.
            const auto value = settings.depthDb + settings.toneDb + settings.clarityDb;
            const auto input = sig::sine (2, 48000, rate, frequency, 0.05f);
            const auto output = processedByEngine (
                transparentSettings + EngineSettings { { id::safeMode, limiterSetting::off }, { parameter, value } }, input);
            EXPECT_NEAR (measuredGainDb (input, output), designGainDb (settings, frequency), 0.02);
        }
}
