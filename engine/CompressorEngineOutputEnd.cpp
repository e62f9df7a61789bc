// The output end: the output gain, the final loop (output filters, mix, limiter,
// bypass) and the rule by which it rests.

#include "engine/CompressorEngine.h"

#include "engine/Crossfade.h"
#include "engine/SignalGuards.h"
#include "engine/StereoFloat.h"
#include "engine/WidePath.h"

#include <type_traits>

// The v3 stage's eight lanes pass in AVX registers only inside its pass built for AVX2,
// where every call is inlined (the templates are instantiated at the end of this file).
#pragma GCC diagnostic ignored "-Wpsabi"

void CompressorEngine::advanceOutputGain (BlockSettings& block) noexcept
{
    // The answer is stored before any value is drawn: the loop below can bring the ramp to its
    // end, and asking the smoother afterwards would then hide that this block still has a ramp
    // waiting in outputGains. outputEndRests and runOutputEnd go by this flag.
    block.outputGainMoving = smoothers.outputGain.isSmoothing();
    if (! block.outputGainMoving)
    {
        // outputGains is not filled here and keeps older values, so a reader may use the array
        // only while outputGainMoving is set.
        smoothers.outputGain.skip (block.numSamples);
        return;
    }

    for (int i = 0; i < block.numSamples; ++i)
        outputGains[(size_t) i] = smoothers.outputGain.getNextValue();
}

// True when no control of the output end changes during the block, so that one reading can stand
// for all samples. The output gain is judged by the block's flag, which advanceOutputGain must
// have set before runFinalLoopOn asks; deferOutputEnd runs earlier and asks the smoother as well.
bool CompressorEngine::outputEndRests (const BlockSettings& block) const noexcept
{
    return ! smoothers.mix.isSmoothing() && ! smoothers.bypass.isSmoothing() && transition.isIdle()
           && ! smoothers.outputHpfOn.isSmoothing() && ! smoothers.outputLpfOn.isSmoothing()
           && ! smoothers.outputHpfCutoff.isSmoothing() && ! smoothers.outputLpfCutoff.isSmoothing()
           && ! block.outputGainMoving && limiter.rests();
}

// Decides whether the whole output end of this call can run behind the main loop. On true,
// deferredEnd owns the progress of the filters and the limiter until finishDeferredOutputEnd hands
// it back; on false, the ordinary final loop has to do the work.
bool CompressorEngine::deferOutputEnd (const BlockSettings& block) noexcept
{
    // Cleared ahead of the tests, so that each early return leaves the deferral off;
    // DeferredOutputEnd::wait then counts 0 frames.
    deferredEnd.active = false;
    // The output gain and automatic gain are checked as advanceOutputGain and the
    // automatic gain will find them after the main loop, which touches neither.
    if (block.stereo || block.v3On || smoothers.outputGain.isSmoothing() || ! outputEndRests (block)
        || ! automaticGain.leavesAudioAlone (block.parameters.autoGainOn))
        return false;
    // The comparisons are exact on purpose. A crossfade gives one end bit for bit at exactly 0 or
    // 1, while a mix of 0.999 still needs the dry signal, which DeferredOutputEnd::Frames::take
    // does not read.
    const auto plain = smoothers.outputHpfOn.getCurrentValue() == 0.0f && smoothers.outputLpfOn.getCurrentValue() == 0.0f
                       && smoothers.mix.getCurrentValue() == 1.0f && smoothers.bypass.getCurrentValue() == 1.0f;
    if (! plain)
        return false;

    // What runFinalLoopOn and runRestingOutputEnd take first, taken before the main loop.
    outputFilters.update (smoothers.outputHpfCutoff.getCurrentValue(), smoothers.outputLpfCutoff.getCurrentValue(), false);
    // The runners only load the lanes here. They are not finished, because the state moves on in
    // deferredEnd's copies.
    OutputFilters::Runner filters (outputFilters);
    SafetyLimiter::Runner limiting (limiter);
    const auto step = limiting.nextStep();
    // With the counter at 0, the next cutoff ramp computes new coefficients on its first sample
    // instead of up to 31 samples later.
    outputFilters.refreshCounter = 0;
    deferredEnd.begin (filters.lanes, limiting.lanes, step, smoothers.outputGain.getCurrentValue());
    return true;
}

// Waiting frames lie in the output buffer without gain or limiting until they are taken. A second
// call does nothing more, since flush leaves the count at 0.
void CompressorEngine::takeWaitingFrames() noexcept
{
    if (deferredEnd.active)
        deferredEnd.flush();
}

// Closes a call for which deferOutputEnd returned true. It takes no frames itself:
// takeWaitingFrames, or a loop that takes them all, must have run before, or the last stretch
// stays unfinished and is absent from the peak.
void CompressorEngine::finishDeferredOutputEnd (float (&peaks)[2]) noexcept
{
    OutputFilters::Runner filters (outputFilters);
    // Replaces what the runner has just loaded, which dates from before the call, with the lanes
    // that ran through it; finish must see the later state. The limiter below needs the same.
    filters.lanes = deferredEnd.filters;
    filters.finish (true, false);
    SafetyLimiter::Runner limiting (limiter);
    limiting.lanes = deferredEnd.limiting;
    limiting.finish (true, false);
    peaks[0] = deferredEnd.peak.left();
    peaks[1] = 0.0f;
    deferredEnd.active = false;
}

void CompressorEngine::runV3Stage (float* const* channels, const BlockSettings& block) noexcept
{
    // The v3 stage is the first of the output end and depends on nothing after it: it runs ahead over the block.
    if (! block.v3On)
        return;
    // The choice is made outside both passes: the wide one may hold AVX2 instructions, which a
    // processor without them cannot execute.
    if (Qelvar::dsp::widePath::chosen())
        runV3StageWide (channels, block);
    else
        runV3StagePlain (channels, block);
}

TOLV_WIDE_PASS void CompressorEngine::runV3StageWide (float* const* channels, const BlockSettings& block) noexcept
{
    // Mono passes the first channel for both sides, so channels[1] is not read.
    if (block.stereo)
        v3.processBlockWide<true> (channels[0], channels[1], block.numSamples);
    else
        v3.processBlockWide<false> (channels[0], channels[0], block.numSamples);
}

TOLV_PLAIN_PASS void CompressorEngine::runV3StagePlain (float* const* channels, const BlockSettings& block) noexcept
{
    if (block.stereo)
        v3.processBlock<true> (channels[0], channels[1], block.numSamples);
    else
        v3.processBlock<false> (channels[0], channels[0], block.numSamples);
}

void CompressorEngine::runFinalLoop (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept
{
    if (Qelvar::dsp::widePath::chosen())
        runFinalLoopWide (out, block, peaks);
    else
        runFinalLoopPlain (out, block, peaks);
}

TOLV_WIDE_PASS void CompressorEngine::runFinalLoopWide (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept
{
    runFinalLoopOn (out, block, peaks);
}

TOLV_PLAIN_PASS void CompressorEngine::runFinalLoopPlain (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept
{
    runFinalLoopOn (out, block, peaks);
}

// The shared body of both passes. advanceOutputGain must have run for this block, since the choice
// of loop reads its flag and the moving loop reads its gains.
void CompressorEngine::runFinalLoopOn (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept
{
    auto& hpCutoff = smoothers.outputHpfCutoff;
    auto& lpCutoff = smoothers.outputLpfCutoff;
    // Still cutoffs are applied before a Runner exists, because a Runner works on its own lanes
    // and would miss a later update. If either cutoff moves, runOutputEnd updates both along the
    // ramp.
    if (! hpCutoff.isSmoothing() && ! lpCutoff.isSmoothing())
        outputFilters.update (hpCutoff.getCurrentValue(), lpCutoff.getCurrentValue(), false);

    const auto rests = outputEndRests (block);
    if (block.stereo && rests)
        runRestingOutputEnd<true> (out, block, peaks);
    else if (block.stereo)
        runOutputEnd<true, false> (out, block, peaks);
    else if (rests)
        runRestingOutputEnd<false> (out, block, peaks);
    else
        runOutputEnd<false, false> (out, block, peaks);
}

// Reads each control once, then picks a loop compiled for exactly this case, so that the loop need
// not ask on each sample whether the limiter is engaged or the path is plain.
template <bool stereo>
void CompressorEngine::runRestingOutputEnd (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept
{
    // At rest every smoother gives its resting value and the limiter the same step on every sample.
    OutputFilters::Runner filters (outputFilters);
    SafetyLimiter::Runner limiting (limiter);
    const auto step = limiting.nextStep();
    outputFilters.refreshCounter = 0;

    // The values go in by position and are all plain numbers, so two in the wrong order would
    // still compile.
    const RestingOutputEnd controls { smoothers.mix.getCurrentValue(), smoothers.bypass.getCurrentValue(),
                                      smoothers.outputHpfOn.getCurrentValue(), smoothers.outputLpfOn.getCurrentValue(),
                                      smoothers.outputGain.getCurrentValue() };
    const float* dry[2] { dryBuffer.getReadPointer (0), dryBuffer.getReadPointer (stereo ? 1 : 0) };
    float* wet[2] { out[0], stereo ? out[1] : out[0] };

    // Filters off, all wet and not bypassed: every crossfade gives one of its ends.
    const auto plain = controls.highPassOn == 0.0f && controls.lowPassOn == 0.0f && controls.mix == 1.0f
                       && controls.bypass == 1.0f;
    // The arguments carry their value in their type: run (Yes {}, No {}) calls the loop with
    // limits true and plain false.
    const auto run = [&] (auto limits, auto plainPath) {
        return runOutputEndAtRest<stereo, decltype (limits)::value, decltype (plainPath)::value> (
            wet, dry, block.numSamples, controls, step, filters.lanes, limiting.lanes);
    };
    using Yes = std::true_type;
    using No = std::false_type;
    Qelvar::dsp::StereoFloat peak;
    if (step.engaged)
        peak = plain ? run (Yes {}, Yes {}) : run (Yes {}, No {});
    else
        peak = plain ? run (No {}, Yes {}) : run (No {}, No {});

    // Only after the loop, which has written its final state into the runners' lanes through the
    // references.
    filters.finish (true, stereo);
    limiting.finish (true, stereo);
    peaks[0] = peak.left();
    peaks[1] = stereo ? peak.right() : 0.0f;
}

template <bool stereo, bool limits, bool plain>
Qelvar::dsp::StereoFloat CompressorEngine::runOutputEndAtRest (float* const (&wet)[2], const float* const (&dry)[2],
                                                               int numSamples, const RestingOutputEnd& controls,
                                                               const SafetyLimiter::Step& step, OutputFilters::Lanes& filterLanes,
                                                               SafetyLimiter::Lanes& limiterLanes) noexcept
{
    using Qelvar::dsp::StereoFloat;
    // Copies in local variables: the compiler keeps them in registers.
    auto filters = filterLanes;
    // The plain path advances these paired lanes, the other path advances `filters`; both start
    // from the same state.
    OutputFilters::PairedLanes pairedFilters (filterLanes);
    auto limiting = limiterLanes;
    const auto limiterStep = step;
    const StereoFloat outputGain (controls.outputGain);
    StereoFloat peak (0.0f);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto in = StereoFloat::load (wet[0], wet[1], i);
        auto sample = in;
        if constexpr (plain)
        {
            // The filters run even while switched off, which keeps their state moving with the
            // signal. Below, a limiter step whose `on` is exactly 1 takes the shorter call; a
            // partial one goes through process.
            sample = pairedFilters.processSwitchedOff (in) * outputGain;
            if constexpr (limits)
                sample = limiterStep.on == 1.0f ? limiting.limited (sample, limiterStep) : limiting.process (sample, limiterStep);
        }
        else
        {
            // As runOutputEnd forms it, with the resting transition's wet share of 1.
            const auto drySample = StereoFloat::load (dry[0], dry[1], i);
            const auto filtered = filters.process (in, controls.highPassOn, controls.lowPassOn);
            // With dry 0.2, filtered 0.6, mix 0.5 and gain 2, this gives 0.4 and the gain makes it
            // 0.8. If the limiter changes nothing, bypass 1 keeps 0.8, 0.5 gives 0.5 and 0 gives
            // the dry 0.2, free of gain and limiting.
            sample = Qelvar::dsp::crossfade (drySample, filtered, 1.0f * controls.mix);
            sample *= outputGain;
            if constexpr (limits)
                sample = limiting.process (sample, limiterStep);
            sample = Qelvar::dsp::crossfade (drySample, sample, controls.bypass);
        }
        // Stands before both the store and the peak, so that a value that is not finite enters
        // neither.
        sample = Qelvar::dsp::finiteOrZero (sample);

        sample.storeFrame<stereo> (wet[0], wet[1], i);
        peak = Qelvar::dsp::jmax (peak, Qelvar::dsp::abs (sample));
    }

    // `filters` still holds the state from the start of the block here; without this step the next
    // line would write that back.
    if constexpr (plain)
        pairedFilters.storeInto (filters);
    filterLanes = filters;
    limiterLanes = limiting;
    return peak;
}

// The loop for moving controls: each smoother, the transition and the limiter step advance once
// per sample, whether or not their value matters to that sample, so that they all stay in time
// with the audio.
template <bool stereo, bool resting>
void CompressorEngine::runOutputEnd (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept
{
    using Qelvar::dsp::StereoFloat;
    float* left = out[0];
    float* right = stereo ? out[1] : out[0];
    const float* dryLeft = dryBuffer.getReadPointer (0);
    const float* dryRight = stereo ? dryBuffer.getReadPointer (1) : dryLeft;
    auto& hpCutoff = smoothers.outputHpfCutoff;
    auto& lpCutoff = smoothers.outputLpfCutoff;
    const auto restingOutputGain = smoothers.outputGain.getCurrentValue();
    const auto lastSample = block.numSamples - 1;

    OutputFilters::Runner filters (outputFilters);
    SafetyLimiter::Runner limiting (limiter);
    StereoFloat peak (0.0f);

    // At rest every smoother gives its resting value and the limiter the same step
    // on every sample: take them once.
    const auto restingMix = smoothers.mix.getCurrentValue();
    const auto restingBypass = smoothers.bypass.getCurrentValue();
    const auto restingHpOn = smoothers.outputHpfOn.getCurrentValue();
    const auto restingLpOn = smoothers.outputLpfOn.getCurrentValue();
    SafetyLimiter::Step restingStep;
    if constexpr (resting)
    {
        restingStep = limiting.nextStep();
        outputFilters.refreshCounter = 0;
    }

    for (int i = 0; i < block.numSamples; ++i)
    {
        auto mix = restingMix, bypass = restingBypass, wetShare = 1.0f, hpOn = restingHpOn, lpOn = restingLpOn;
        auto limiterStep = restingStep;
        auto outputGain = restingOutputGain;

        if constexpr (! resting)
        {
            mix = smoothers.mix.getNextValue();
            bypass = smoothers.bypass.getNextValue();
            wetShare = transition.next();

            hpOn = smoothers.outputHpfOn.getNextValue();
            lpOn = smoothers.outputLpfOn.getNextValue();

            if (hpCutoff.isSmoothing() || lpCutoff.isSmoothing())
            {
                const auto hp = nextIfMoving (hpCutoff);
                const auto lp = nextIfMoving (lpCutoff);
                // A block of 100 samples that starts at counter 0 and ramps throughout updates at
                // samples 0, 32, 64, 96 and 99. The counter then stands at 4 and carries over, so
                // the next block updates at its sample 28.
                if (outputFilters.refreshCounter == 0 || i == lastSample)
                {
                    outputFilters.update (hp, lp, false);
                    // update changes outputFilters, while the runner filters with its own lanes;
                    // without the reload the ramp would not be heard in this block.
                    filters.reloadCoefficients();
                }
                outputFilters.refreshCounter = (outputFilters.refreshCounter + 1) & 31;
            }
            else
            {
                outputFilters.refreshCounter = 0;
            }

            // advanceOutputGain has already drawn these values; asking the smoother again would
            // move it twice.
            if (block.outputGainMoving)
                outputGain = outputGains[(size_t) i];
            limiterStep = limiting.nextStep();
        }

        const auto dry = StereoFloat::load (dryLeft, dryRight, i);
        const auto wet = filters.process (StereoFloat::load (left, right, i), hpOn, lpOn);

        // The transition scales the mix: a wet share of 0.5 at a mix of 0.8 leaves 0.4 wet, so a
        // running transition leans toward the dry signal.
        auto sample = Qelvar::dsp::crossfade (dry, wet, wetShare * mix);
        sample *= StereoFloat (outputGain);
        if (limiterStep.engaged)
            sample = limiting.process (sample, limiterStep);
        sample = Qelvar::dsp::crossfade (dry, sample, bypass);

        // Never let a fault of any stage reach the host.
        sample = Qelvar::dsp::finiteOrZero (sample);

        sample.storeFrame<stereo> (left, right, i);
        peak = Qelvar::dsp::jmax (peak, Qelvar::dsp::abs (sample));
    }

    filters.finish (true, stereo);
    limiting.finish (true, stereo);
    peaks[0] = peak.left();
    peaks[1] = stereo ? peak.right() : 0.0f;
}
