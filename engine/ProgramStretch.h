/*
 * Follows the envelope in chunks of at most programStretchLength frames, in two passes that meet
 * in programFrames. prepareProgramFrames fills one entry per frame and advances the release time,
 * crest followers and smoothed timing held in the members. stepProgramChannel then reads the
 * entries in order and advances the envelope of one channel. Both passes of a chunk must finish
 * before the next chunk starts, as it overwrites the entries and continues from the stored state.
 */
#pragma once

// The program-dependent release of dual mono (or mono) over a stretch whose
// controls rest. Most of a step reads the material alone: the release time, the
// crest followers, the smoothed timing and the coefficients of every stage. Those
// go first, over the whole stretch with both channels side by side; what is left,
// the envelope with its holds and stages, then runs frame by frame on short chains.

#include "engine/EnvelopeFollower.h"

#include <emmintrin.h>

template <bool stereo>
void EnvelopeFollower::followProgramStretch (const Qelvar::dsp::StereoFloat* levels, const Qelvar::dsp::StereoFloat* rms,
                                             const Qelvar::dsp::StereoFloat* rectified, Qelvar::dsp::StereoFloat* envelopes,
                                             int numSamples, float releaseControlMs, float driftFactor) noexcept
{
    for (int start = 0; start < numSamples; start += programStretchLength)
    {
        // The last chunk may be shorter, but n is at least 1 here, so the chunk has a last frame
        // to read after the loop.
        const auto n = juce::jmin (programStretchLength, numSamples - start);
        prepareProgramFrames<stereo> (levels + start, rms + start, rectified + start, n, releaseControlMs, driftFactor);

        // The copies are taken after prepareProgramFrames, which writes new crest followers into
        // channels; earlier copies would put the old ones back when they are stored below.
        auto left = channels[0];
        auto right = channels[1];
        const auto leftHold = paths[AutoReleaseStatistics::left].timing.hold;
        const auto rightHold = paths[AutoReleaseStatistics::right].timing.hold;
        for (int i = 0; i < n; ++i)
        {
            const auto& frame = programFrames[(size_t) i];
            stepProgramChannel (left, frame, 0, leftHold);
            if constexpr (stereo)
                stepProgramChannel (right, frame, 1, rightHold);
            // In mono the right lane repeats the unchanged envelope of channel 1, so only the left
            // lane follows the signal.
            envelopes[start + i] = Qelvar::dsp::StereoFloat (left.envelope, right.envelope);
        }
        // Each step leaves its frame's stage shares behind.
        const auto& last = programFrames[(size_t) n - 1];
        setStageShares (left.stages, last.crest[0]);
        setStageShares (right.stages, last.crest[1]);
        channels[0] = left;
        if constexpr (stereo)
            channels[1] = right;
    }
}

template <bool stereo>
void EnvelopeFollower::prepareProgramFrames (const Qelvar::dsp::StereoFloat* levels, const Qelvar::dsp::StereoFloat* rms,
                                             const Qelvar::dsp::StereoFloat* rectified, int numSamples,
                                             float releaseControlMs, float driftFactor) noexcept
{
    using Qelvar::dsp::StereoFloat;
    namespace q = Qelvar::dsp;
    // In mono both lanes start from the state of channel 0, which lets the same two-lane code
    // serve both cases.
    constexpr int second = stereo ? 1 : 0;

    auto& leftPath = paths[AutoReleaseStatistics::left];
    auto& rightPath = paths[(size_t) second];
    const auto pair = [] (double l, double r) { return _mm_setr_pd (l, r); };
    auto attack = pair (leftPath.attack, rightPath.attack);
    auto fastRelease = pair (leftPath.fastRelease, rightPath.fastRelease);
    auto slowRelease = pair (leftPath.slowRelease, rightPath.slowRelease);
    const auto timingAttack = pair (leftPath.timing.attack, rightPath.timing.attack);
    const auto timingFast = pair (leftPath.timing.fastRelease, rightPath.timing.fastRelease);
    const auto timingSlow = pair (leftPath.timing.slowRelease, rightPath.timing.slowRelease);
    const auto holdLimit = pair (leftPath.timing.hold / 8, rightPath.timing.hold / 8);
    const auto smoothing = _mm_set1_pd (timingSmoothing);
    const auto rate = _mm_set1_pd (sampleRate);
    const auto one = _mm_set1_pd (1.0);
    // The same step as onePoleStep, for two doubles: the state keeps the smoothing share of its
    // distance to the target.
    const auto smooth = [&] (__m128d state, __m128d target) {
        return _mm_add_pd (_mm_mul_pd (_mm_sub_pd (state, target), smoothing), target);
    };
    const auto toDouble = [] (StereoFloat x) { return _mm_cvtps_pd (x.v); };

    StereoFloat crestSlow (channels[0].crestSlow, channels[(size_t) second].crestSlow);
    StereoFloat crestFast (channels[0].crestFast, channels[(size_t) second].crestFast);
    const StereoFloat slowCoefficient (crestSlowCoefficient), fastCoefficient (crestFastCoefficient);
    auto smoothedMs = smoothedReleaseMs;

    for (int i = 0; i < numSamples; ++i)
    {
        auto& frame = programFrames[(size_t) i];
        smoothedMs = Qelvar::dsp::onePoleStep (smoothedMs, releaseControlMs, releaseTimeSmoothing);
        // The drift scales the frame's value and not the smoothed state, so it does not build up
        // from frame to frame.
        frame.releaseMs = smoothedMs * driftFactor;
        // A larger coefficient releases more slowly, so this lower bound on the coefficients is an
        // upper bound on release speed.
        const auto releaseFloor = _mm_set1_pd ((double) plainReleaseCoefficient (frame.releaseMs));

        // The crest followers and the material's crest factor, shares and steadiness.
        const auto rectifiedLevel = rectified[i];
        crestSlow = (crestSlow - rectifiedLevel) * slowCoefficient + rectifiedLevel;
        crestFast = (crestFast - rectifiedLevel) * fastCoefficient + rectifiedLevel;
        const auto rmsLevel = rms[i];
        // The division runs in both lanes even at zero RMS; the select replaces its result with 1
        // there, so silence counts as a crest factor of 1.
        const auto crest = q::select (rmsLevel <= StereoFloat (1.0e-9f), StereoFloat (1.0f),
                                      q::jlimit (StereoFloat (1.0f), StereoFloat (4.0f), rectifiedLevel / rmsLevel));
        // Maps the crest factor from 1 ... 4 to 0 ... 1: a rectified level of 0.5 over an RMS of
        // 0.2 gives 2.5, and so 0.5.
        const auto c = (crest - StereoFloat (1.0f)) / StereoFloat (3.0f);
        // Writes the low two floats, left then right, which is the order the lane index reads them
        // in.
        _mm_storel_pi (reinterpret_cast<__m64*> (frame.crest), c.v);

        // Near 1 when the fast follower is level with or below the slow one, and 0.5 when it is
        // twice as high. The small constants keep the divisor above zero: with both followers at 0
        // the result is 0, not NaN.
        const auto rho = crestSlow / (crestSlow + q::jmax (crestFast - crestSlow, StereoFloat (1.0e-12f)) + StereoFloat (1.0e-20f));
        const StereoFloat zero (0.0f), unit (1.0f);
        // Steadiness starts above 0.6 and reaches 0.308 at most; a rho of 0.8 gives 0.5 * 0.35 *
        // 0.88 = 0.154. From 0.4 to 0.6 both this and the transience are zero.
        const auto steadiness = q::select (rho > StereoFloat (0.6f),
                                           q::jlimit (zero, unit, (rho - StereoFloat (0.6f)) / StereoFloat (0.4f))
                                               * StereoFloat (0.35f) * StereoFloat (0.88f),
                                           zero);
        // The opposite end: a rho of 0.2 gives 0.5 * 0.2 = 0.1, and silence, with a rho of 0,
        // gives the full 0.2.
        const auto transience = q::select (rho < StereoFloat (0.4f),
                                           q::jlimit (zero, unit, (StereoFloat (0.4f) - rho) / StereoFloat (0.4f))
                                               * StereoFloat (0.2f),
                                           zero);

        // The timing smoothed toward the material's targets, in double.
        const auto cd = toDouble (c);
        // A smaller coefficient is faster, so peaky material shortens the times: at a crest share
        // of 1 the attack target is 0.75 of the timing's coefficient and the fast release target
        // 0.6 of it.
        attack = smooth (attack, _mm_mul_pd (_mm_sub_pd (one, _mm_mul_pd (_mm_set1_pd (0.25), cd)), timingAttack));
        fastRelease = smooth (fastRelease, _mm_mul_pd (_mm_sub_pd (one, _mm_mul_pd (_mm_set1_pd (0.4), cd)), timingFast));
        slowRelease = smooth (slowRelease, timingSlow);
        // Steadiness moves the slow release toward 1, which is slower, and transience moves the
        // fast one toward 0.001, which is quicker. Both results serve this frame alone; the
        // smoothed state stays free of them.
        const auto slow = _mm_add_pd (slowRelease, _mm_mul_pd (_mm_sub_pd (one, slowRelease), toDouble (steadiness)));
        const auto fast = _mm_add_pd (fastRelease, _mm_mul_pd (_mm_sub_pd (_mm_set1_pd (0.001), fastRelease),
                                                               toDouble (transience)));

        // Each stage's coefficient, never faster than the manual release.
        const auto s = toDouble (q::jlimit (zero, StereoFloat (0.999f),
                                            StereoFloat (0.35f) + StereoFloat (0.1f) * q::jlimit (zero, unit, rho)));
        const auto notSustained = _mm_sub_pd (one, s);
        const auto notSlow = _mm_sub_pd (one, slow);
        // The distance from 1 sets the speed, so this stage releases at a quarter of the final
        // stage's rate. With s at 0.4 and slow at 0.9996, the final stage gets 0.99976 and this
        // one 0.99994.
        const auto secondStage = _mm_sub_pd (one, _mm_mul_pd (_mm_mul_pd (_mm_set1_pd (0.25), notSustained), notSlow));
        const auto finalStage = _mm_sub_pd (one, _mm_mul_pd (notSustained, notSlow));
        _mm_storeu_pd (frame.releaseCoefficient[0], _mm_max_pd (fast, releaseFloor));
        _mm_storeu_pd (frame.releaseCoefficient[1], _mm_max_pd (secondStage, releaseFloor));
        _mm_storeu_pd (frame.releaseCoefficient[2], _mm_max_pd (finalStage, releaseFloor));

        _mm_storel_pi (reinterpret_cast<__m64*> (frame.level), levels[i].v);
        // Narrowed to float for the frame only; the smoothing itself continues in double.
        _mm_storel_pi (reinterpret_cast<__m64*> (frame.attack), _mm_cvtpd_ps (attack));

        // holdSamples, limited to 1 ... an eighth of the timing's hold; the rounding is
        // lround's (half away from zero) on these positive values.
        const auto ms = StereoFloat (4.0f) + StereoFloat (4.0f) * q::jlimit (zero, unit, rho);
        // A rho of 0.5 gives 6 ms, which is 264.6 samples at 44.1 kHz.
        const auto samples = _mm_div_pd (_mm_mul_pd (toDouble (ms), rate), _mm_set1_pd (1000.0));
        const auto whole = _mm_cvtepi32_pd (_mm_cvttpd_epi32 (samples));
        // The comparison mask keeps or clears the bits of 1.0, adding one sample when the fraction
        // is at least a half: 264.6 becomes 265.
        const auto rounded = _mm_add_pd (whole, _mm_and_pd (_mm_cmpge_pd (_mm_sub_pd (samples, whole), _mm_set1_pd (0.5)), one));
        // The minimum of 1 is applied last, so it wins when an eighth of the hold is below one
        // sample.
        const auto hold = _mm_max_pd (_mm_min_pd (holdLimit, rounded), one);
        _mm_storel_epi64 (reinterpret_cast<__m128i*> (frame.secondHold), _mm_cvttpd_epi32 (hold));
    }

    smoothedReleaseMs = smoothedMs;
    const auto storePath = [] (ProgramPath& path, double a, double f, double s) {
        path.attack = a;
        path.fastRelease = f;
        path.slowRelease = s;
    };
    // _mm_store_pd requires 16-byte alignment.
    alignas (16) double a[2], f[2], sl[2];
    _mm_store_pd (a, attack);
    _mm_store_pd (f, fastRelease);
    _mm_store_pd (sl, slowRelease);
    storePath (leftPath, a[0], f[0], sl[0]);
    // In mono rightPath refers to paths[0], so lane 1 must not be written back through it.
    if constexpr (stereo)
        storePath (rightPath, a[1], f[1], sl[1]);

    // Mono gives the right channel the left one's crest followers.
    channels[0].crestSlow = crestSlow.left();
    channels[0].crestFast = crestFast.left();
    channels[1].crestSlow = stereo ? crestSlow.right() : crestSlow.left();
    channels[1].crestFast = stereo ? crestFast.right() : crestFast.left();
}

// Advances one channel by one frame, handing programStep the prepared values. The second hold, the
// stage start and the stage coefficients go in as callables, so they are evaluated only when
// programStep asks for them.
inline void EnvelopeFollower::stepProgramChannel (ChannelState& channel, const ProgramFrame& frame, int lane,
                                                  int timingHold) noexcept
{
    // The stage shares are worked out where a release starts with them, and after the stretch.
    const auto startStages = [&] {
        // The shares are set first because the next call passes on the stage fractions.
        setStageShares (channel.stages, frame.crest[lane]);
        startReleaseStages (channel, frame.releaseMs, channel.stages.fractionA, channel.stages.fractionB);
    };
    channel.envelope = programStep (
        channel, channel.envelope, frame.level[lane], frame.attack[lane], timingHold,
        [&] { return (int) frame.secondHold[lane]; }, startStages,
        [&] (int stage) { return frame.releaseCoefficient[stage][lane]; });
}
