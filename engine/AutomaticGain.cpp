/*
 * Turns the settings into a gain target and a compensation target, and moves each channel's state
 * toward them while the audio is multiplied. In each call, process first compares the settings
 * with those of the last call to open the fast window, then walks the control periods: closePeriod
 * averages the reduction summed so far, setTargets uses that average, glide applies the gains and
 * learn sums on. Targets hold still within a stretch, and the shortcut for settled gains relies on
 * that. The message thread reads only the atomics that publishReadout fills at the end of a call.
 */
#include "engine/AutomaticGain.h"

#include "engine/GainConversions.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
// -3 dB and +18 dB.
const double lowestGain = std::pow (10.0, -0.15);
const double highestGain = std::pow (10.0, 0.9);
// -18 dB and +24 dB for the gain and the compensation together.
const float lowestTotal = std::pow (10.0f, -0.9f);
const float highestTotal = std::pow (10.0f, 1.2f);

// The half-decibel lift with auto gain on and the input gain at 0 dB.
constexpr double unityInputBoost = 1.0592537;
constexpr float unityInputToleranceDb = 0.01f;

// Lengths of the fast window after a switch and after a change of settings, about 1680 and 1200
// samples at 48 kHz.
constexpr double switchWindowSeconds = 0.035;
constexpr double settingsWindowSeconds = 0.025;
constexpr double fingerprintTolerance = 1.0e-6;
constexpr float compensationLimitDb = 18.0f;

// An exponential glide only creeps up on its target, so rest needs a tolerance. A gain of 2 takes
// about 11.5 time constants to come this close to unity, over three seconds at the 300 ms fall.
constexpr double restingGainTolerance = 1.0e-5;
constexpr double restingCompensationToleranceDb = 1.0e-4;

double glideCoefficient (double sampleRate, double seconds) noexcept
{
    // The share of the remaining distance covered per sample; after the given time about 63 % of
    // the way is done. Both arguments must be above zero.
    return 1.0 - std::exp (-1.0 / (seconds * sampleRate));
}

float unitClamp (float x) noexcept { return juce::jlimit (0.0f, 1.0f, x); }

/** The value at a resolution of 0.1. */
double tenths (double x) noexcept { return std::round (x / 0.1) * 0.1; }

} // namespace

//==============================================================================
double autoGain::settingsFingerprint (const AutoGainSettings& s) noexcept
{
    // Each setting is rounded before it is weighted, so a smoothed control that creeps within one
    // step changes nothing. A threshold going from -20.01 to -20.04 dB stays at -20.0, while
    // -20.06 becomes -20.1 and moves the sum by 0.17, far beyond fingerprintTolerance.
    return tenths (s.inputGainDb) * 0.65 + tenths (s.effectiveThresholdDb) * 1.7 + std::round (s.releaseMs) * 0.06
           + std::round (s.scHpf / 5.0) * 5.0 * 0.01 + tenths (s.depthDb) * 0.04 + tenths (s.clarityDb) * 0.02
           + tenths (s.toneDb) * 0.02 + tenths (s.detail) * 0.02 + (int) s.compressorType * 9.0 + (s.detectorPeak ? 11.0 : 0.0)
           + (s.softKnee ? 17.0 : 0.0) + (s.autoRelease ? 23.0 : 0.0) + (s.dualMono ? 29.0 : 0.0);
}

float autoGain::settingsFactor (const AutoGainSettings& s) noexcept
{
    // Cut and lift count alike: a depth of -12 or +12 dB adds 0.02. With all four controls at full
    // range the sum reaches 1.14.
    const auto character = 1.0f + 0.04f * unitClamp (std::abs (s.depthDb) / 24.0f)
                           + 0.03f * unitClamp (std::abs (s.clarityDb) / 12.0f)
                           + 0.02f * unitClamp (std::abs (s.toneDb) / 12.0f) + 0.05f * unitClamp (s.detail / 10.0f);

    // The release term runs from 0.94 at 10 ms to 1.08 at 1500 ms. The threshold term runs the
    // other way, from 1.02 at -40 dB down to 0.98 at 0 dB.
    const auto dynamics = (0.92f + 0.1f * s.kneeHardness) * traitsOf (s.compressorType).autoGainFactor
                          * (0.95f + 0.08f * s.detector)
                          * (0.94f + 0.14f * unitClamp ((s.releaseMs - 10.0f) / 1490.0f))
                          * (1.02f - 0.04f * unitClamp ((s.effectiveThresholdDb + 40.0f) / 40.0f))
                          * (s.autoRelease ? 1.03f : 1.0f);

    return juce::jlimit (0.7f, 1.25f, character * dynamics);
}

float autoGain::makeupDb (float levelDb, float effectiveThresholdDb, float factor) noexcept
{
    // The excess over the threshold is taken as a share of 48 dB and bent by the power 1.2. A 0 dB
    // level against -24 dB gives 0.5, then about 5.2 dB before the factor; a level at or below the
    // threshold gives none.
    const auto over = juce::jlimit (0.0f, 48.0f, levelDb - effectiveThresholdDb) / 48.0f;
    auto m = 12.0f * std::pow (over, 1.2f);
    if (m <= 0.0f)
        return 0.0f;

    // At -3 dB with a factor of 1 the curve gives about 0.43 dB, which the fade below reduces to
    // about 0.25 dB. The fade reaches 1 exactly at 0.75 dB, so the curve has no jump there.
    m *= factor;
    // Small make-ups fade in quadratically, so that a threshold near 0 dB adds next to nothing.
    if (m < 0.75f)
        m *= unitClamp (m * 4.0f / 3.0f);
    return juce::jlimit (0.0f, 24.0f, m);
}

float autoGain::staticMakeupDb (float effectiveThresholdDb, float factor) noexcept
{
    return juce::jlimit (0.0f, 18.0f, makeupDb (0.0f, effectiveThresholdDb, factor));
}

float autoGain::inputCompensationDb (float inputGainDb, float averageReductionDb, float makeupAtZeroDb) noexcept
{
    // With +10 dB input and 5 dB make-up, an average reduction of 8 dB leaves 3 dB beyond the
    // make-up and the result is -7 dB. At 14 dB of reduction it would be -1 dB, so the 35 % floor
    // takes over with -3.5 dB. A negative input gain would give 0 here, which is why setTargets
    // handles cuts itself.
    const auto beyondMakeup = juce::jmax (averageReductionDb - makeupAtZeroDb, 0.0f);
    return juce::jmin (-0.35f * inputGainDb,
                       juce::jmin (juce::jmax (beyondMakeup - inputGainDb, -inputGainDb), 0.0f));
}

//==============================================================================
void AutomaticGain::prepare (double newSampleRate, bool autoGainOn) noexcept
{
    // Must run before process: until then the glide coefficients are 0 and no gain would move. The
    // reset comes last, once the periods know the rate.
    sampleRate = newSampleRate;
    periods.prepare (sampleRate);
    glides.gainFall = glideCoefficient (sampleRate, 0.3);
    glides.gainRise = glideCoefficient (sampleRate, 0.09);
    glides.fastFall = glideCoefficient (sampleRate, 0.07);
    glides.fastRise = glideCoefficient (sampleRate, 0.035);
    // Compensation falls when the input gain is raised, so added loudness is taken back faster
    // than a removed compensation returns. The fast window does not alter these two rates.
    glides.compensationFall = glideCoefficient (sampleRate, 0.07);
    glides.compensationRise = glideCoefficient (sampleRate, 0.18);
    reset (autoGainOn);
}

void AutomaticGain::reset (bool autoGainOn) noexcept
{
    for (auto& channel : channels)
    {
        channel.gain = 1.0;
        channel.gainTarget = 1.0;
        channel.compensationDb = 0.0;
        channel.compensationTargetDb = 0.0;
        channel.compensationGain.clear();
    }
    fastWindow = 0;
    periods.restart();
    std::fill (std::begin (periodReductionDb), std::end (periodReductionDb), 0.0f);
    std::fill (std::begin (averageReductionDb), std::end (averageReductionDb), 0.0f);
    periodSamples = 0;
    // Not a finite number, so the first call after a reset opens the settings window whatever its
    // settings are. The switch is remembered as given, so that call does not also count as a
    // switch.
    lastFingerprint = std::numeric_limits<double>::quiet_NaN();
    lastSwitch = autoGainOn;
    publishReadout();
}

void AutomaticGain::copyLeftState() noexcept
{
    // A shared glide moves only the left state. Without this copy the right one would keep old
    // values: a later change to dual mono would start from them, and isAtRest, which tests both
    // channels, might not become true.
    auto& left = channels[0];
    auto& right = channels[1];
    right.gain = left.gain;
    right.gainTarget = left.gainTarget;
    right.compensationDb = left.compensationDb;
    right.compensationTargetDb = left.compensationTargetDb;
}

void AutomaticGain::glide (float* const* audio, bool stereo, bool separate, int start, int numSamples) noexcept
{
    if (separate)
    {
        glideSeparately (audio, start, numSamples);
        return;
    }

    auto& left = channels[0];
    const auto end = start + numSamples;
    // Like i, fastWindow counts from the start of the call, since process subtracts the call's
    // length only after the last stretch. With 1200 samples left and blocks of 512, the third call
    // is fast for its first 176 samples.
    for (int i = start; i < end; ++i)
    {
        // The fast window counts samples, so it lasts as long at any block size.
        const auto fast = i < fastWindow;
        const auto gainBefore = left.gain, compensationBefore = left.compensationDb;
        const auto gain = nextTotalGain (left, fast);
        audio[0][i] *= gain;
        if (stereo)
            audio[1][i] *= gain;

        // A step outside the fast window that leaves the gains as they were is the
        // step of every sample after it: the rest of the stretch takes its gains.
        if (! fast && left.gain == gainBefore && left.compensationDb == compensationBefore)
        {
            // Sample i already has its gain, so the rest starts one later. If i was the last
            // sample, the length is 0 and nothing is multiplied.
            applyToRest (audio, stereo, i + 1, end, gain, gain);
            return;
        }
    }
}

void AutomaticGain::applyToRest (float* const* audio, bool stereo, int from, int end, float leftGain, float rightGain) noexcept
{
    juce::FloatVectorOperations::multiply (audio[0] + from, leftGain, end - from);
    if (stereo)
        juce::FloatVectorOperations::multiply (audio[1] + from, rightGain, end - from);
}

void AutomaticGain::glideSeparately (float* const* audio, int start, int numSamples) noexcept
{
    // nextTotalGain for both channels side by side: the same double and float steps, lane by lane.
    auto& left = channels[0];
    auto& right = channels[1];
    const auto pair = [] (double l, double r) { return _mm_setr_pd (l, r); };
    // A comparison yields all ones or all zeros per lane, so the masks pick fall or rise for each
    // channel on its own.
    const auto choose = [] (__m128d mask, __m128d whenTrue, __m128d whenFalse) {
        return _mm_or_pd (_mm_and_pd (mask, whenTrue), _mm_andnot_pd (mask, whenFalse));
    };
    auto gain = pair (left.gain, right.gain);
    auto compensation = pair (left.compensationDb, right.compensationDb);
    const auto gainTarget = pair (left.gainTarget, right.gainTarget);
    const auto compensationTarget = pair (left.compensationTargetDb, right.compensationTargetDb);
    const auto compensationFall = _mm_set1_pd (glides.compensationFall), compensationRise = _mm_set1_pd (glides.compensationRise);

    const auto end = start + numSamples;
    for (int i = start; i < end; ++i)
    {
        const auto fast = i < fastWindow;
        const auto fall = _mm_set1_pd (fast ? glides.fastFall : glides.gainFall);
        const auto rise = _mm_set1_pd (fast ? glides.fastRise : glides.gainRise);
        const auto nextGain = _mm_add_pd (gain, _mm_mul_pd (_mm_sub_pd (gainTarget, gain),
                                                            choose (_mm_cmpgt_pd (gain, gainTarget), fall, rise)));
        const auto compensationGlide = choose (_mm_cmpgt_pd (compensation, compensationTarget), compensationFall, compensationRise);
        const auto nextCompensation = _mm_add_pd (compensation, _mm_mul_pd (_mm_sub_pd (compensationTarget, compensation),
                                                                            compensationGlide));
        // One bit per lane: 3 means that gain and compensation stood still in both channels. If
        // only the left has settled the result is 1 and the loop goes on. The test must precede
        // the assignments below, which overwrite the old values.
        const auto rests = _mm_movemask_pd (_mm_and_pd (_mm_cmpeq_pd (nextGain, gain), _mm_cmpeq_pd (nextCompensation, compensation)))
                           == 3;
        gain = nextGain;
        compensation = nextCompensation;

        // Only this copy is limited, not the gliding state. The upper limit includes the boost
        // because setTargets multiplies it in after its own limit.
        const auto limitedGain = _mm_cvtpd_ps (_mm_min_pd (_mm_set1_pd (highestGain * unityInputBoost),
                                                           _mm_max_pd (_mm_set1_pd (lowestGain), gain)));
        const auto compensationDb = _mm_min_ps (_mm_set1_ps (compensationLimitDb),
                                                _mm_max_ps (_mm_set1_ps (-compensationLimitDb), _mm_cvtpd_ps (compensation)));
        alignas (16) float decibels[4];
        _mm_store_ps (decibels, compensationDb);
        // The decibel conversion stays scalar, with each channel using its own cached value. The
        // two upper lanes are padding and are not read from the totals.
        const auto compensationGains = _mm_setr_ps (left.compensationGain.get (decibels[0], Qelvar::dsp::decibelsToGain),
                                                    right.compensationGain.get (decibels[1], Qelvar::dsp::decibelsToGain),
                                                    0.0f, 0.0f);
        alignas (16) float totals[4];
        _mm_store_ps (totals, _mm_min_ps (_mm_set1_ps (highestTotal),
                                          _mm_max_ps (_mm_set1_ps (lowestTotal), _mm_mul_ps (compensationGains, limitedGain))));
        audio[0][i] *= totals[0];
        audio[1][i] *= totals[1];

        if (! fast && rests)
        {
            applyToRest (audio, true, i + 1, end, totals[0], totals[1]);
            break;
        }
    }

    // The state lives in registers during the loop and is written back only here, so the loop must
    // leave by break; a return would lose the whole glide.
    alignas (16) double gains[2], compensations[2];
    _mm_store_pd (gains, gain);
    _mm_store_pd (compensations, compensation);
    left.gain = gains[0];
    right.gain = gains[1];
    left.compensationDb = compensations[0];
    right.compensationDb = compensations[1];
}

void AutomaticGain::closePeriod() noexcept
{
    // Right after a reset no samples have been summed; dividing by at least 1 then gives an
    // average of 0 instead of an invalid number.
    const auto samples = (float) juce::jmax (periodSamples, 1);
    for (int k = 0; k < 3; ++k)
    {
        averageReductionDb[k] = periodReductionDb[k] / samples;
        periodReductionDb[k] = 0.0f;
    }
    periodSamples = 0;
}

void AutomaticGain::openFastWindow (const AutoGainSettings& settings) noexcept
{
    // The larger value wins, so a new window does not shorten a running one: a switch together
    // with changed settings gets 35 ms, not 25.
    if (settings.autoGainOn != lastSwitch)
        fastWindow = juce::jmax (fastWindow, (int) (switchWindowSeconds * sampleRate));

    const auto fingerprint = autoGain::settingsFingerprint (settings);
    if (! std::isfinite (lastFingerprint) || std::abs (fingerprint - lastFingerprint) > fingerprintTolerance)
        fastWindow = juce::jmax (fastWindow, (int) (settingsWindowSeconds * sampleRate));

    lastFingerprint = fingerprint;
    lastSwitch = settings.autoGainOn;
}

void AutomaticGain::setTargets (bool stereo, const AutoGainSettings& settings) noexcept
{
    // These starting values are the targets with auto gain off: unity gain and no compensation,
    // which lets isAtRest become true in time.
    float makeup = 0.0f;
    float compensation[2] { 0.0f, 0.0f };
    double boost = 1.0;

    if (settings.autoGainOn)
    {
        const auto te = settings.effectiveThresholdDb;
        const auto factor = autoGain::settingsFactor (settings);
        makeup = autoGain::staticMakeupDb (te, factor);

        const auto gIn = settings.inputGainDb;
        if (gIn < 0.0f)
        {
            // A cut is undone in full, whatever the reduction: -6 dB asks for +6 dB. The limit at
            // the end holds this to 18 dB.
            compensation[0] = compensation[1] = -gIn;
        }
        else if (gIn > 0.0f)
        {
            // Reduction that the static make-up already offsets must not count again, so the
            // compensation is told how much that is.
            const auto makeupAtZero = autoGain::makeupDb (0.0f, te, factor);
            const auto compensationFor = [&] (int path) {
                return autoGain::inputCompensationDb (gIn, averageReductionDb[path], makeupAtZero);
            };
            // Dual mono compensates each channel for its own reduction; otherwise both for the linked one.
            const auto separate = stereo && settings.dualMono;
            compensation[0] = compensationFor (separate ? 0 : 2);
            compensation[1] = compensationFor (separate ? 1 : 2);
        }

        if (std::abs (gIn) < unityInputToleranceDb)
            boost = unityInputBoost;
    }

    // The boost joins the target, so that it glides in and out with the gain.
    const auto gainTarget = juce::jlimit (lowestGain, highestGain, (double) Qelvar::dsp::decibelsToGain (makeup)) * boost;
    for (size_t ch = 0; ch < channels.size(); ++ch)
    {
        channels[ch].gainTarget = gainTarget;
        channels[ch].compensationTargetDb = juce::jlimit (-compensationLimitDb, compensationLimitDb, compensation[ch]);
    }
}

bool AutomaticGain::isAtRest() const noexcept
{
    // What is left within these tolerances is below 0.0002 dB in total, so process can stop
    // multiplying without an audible step. It still calls learn, which keeps the average current
    // for the next switch-on.
    for (const auto& channel : channels)
        if (std::abs (channel.gain - 1.0) > restingGainTolerance
            || std::abs (channel.compensationDb) > restingCompensationToleranceDb)
            return false;
    return true;
}

float AutomaticGain::nextTotalGain (ChannelState& channel, bool fast) noexcept
{
    // The direction is chosen anew for each sample from the state before its step. Any change to
    // this arithmetic must also be made in glideSeparately, or dual mono would glide differently.
    const auto falling = channel.gain > channel.gainTarget;
    const auto gainGlide = falling ? (fast ? glides.fastFall : glides.gainFall) : (fast ? glides.fastRise : glides.gainRise);
    channel.gain += (channel.gainTarget - channel.gain) * gainGlide;

    const auto compensationGlide = channel.compensationDb > channel.compensationTargetDb ? glides.compensationFall
                                                                                         : glides.compensationRise;
    channel.compensationDb += (channel.compensationTargetDb - channel.compensationDb) * compensationGlide;

    const auto gain = (float) juce::jlimit (lowestGain, highestGain * unityInputBoost, channel.gain);
    const auto compensation = channel.compensationGain.get (
        juce::jlimit (-compensationLimitDb, compensationLimitDb, (float) channel.compensationDb), Qelvar::dsp::decibelsToGain);
    // The sum needs its own limit: 12 dB of make-up with 18 dB of compensation would be 30 dB and
    // is held to 24 dB.
    return juce::jlimit (lowestTotal, highestTotal, compensation * gain);
}

void AutomaticGain::publishReadout() noexcept
{
    // Relaxed stores keep each value whole but set no order between them, so a reader may see
    // values from two different calls. That suits a display, not a decision.
    for (size_t ch = 0; ch < channels.size(); ++ch)
    {
        readout.gain[ch].store ((float) channels[ch].gain, std::memory_order_relaxed);
        readout.target[ch].store ((float) channels[ch].gainTarget, std::memory_order_relaxed);
        readout.compensationDb[ch].store ((float) channels[ch].compensationDb, std::memory_order_relaxed);
    }
    readout.fastWindow.store (fastWindow, std::memory_order_relaxed);
}

juce::String AutomaticGain::getDebugText() const
{
    // Reads the atomics and not the channels, which process may be changing at the same moment.
    const auto number = [] (const std::atomic<float>& value, int decimals) {
        return juce::String (value.load (std::memory_order_relaxed), decimals);
    };
    return "AG dbg\n"
           "gain L/R " + number (readout.gain[0], 3) + " / " + number (readout.gain[1], 3) + "\n"
           "target L/R " + number (readout.target[0], 3) + " / " + number (readout.target[1], 3) + "\n"
           "input comp L/R " + number (readout.compensationDb[0], 2) + " / " + number (readout.compensationDb[1], 2) + " dB\n"
           "fast " + juce::String (readout.fastWindow.load (std::memory_order_relaxed));
}
