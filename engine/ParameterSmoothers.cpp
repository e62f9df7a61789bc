/*
 * Gives the smoothers their ramp lengths and passes them new targets, either at once or as ramps.
 * setRamps belongs before the other two: a JUCE smoother without a ramp length jumps to a new
 * target, and reset ends a running ramp at its target.
 */
#include "engine/ParameterSmoothers.h"

namespace
{
constexpr double levelRampSeconds = 0.025;
constexpr double outputHpfCutoffRampSeconds = 0.1;
constexpr double outputHpfSwitchSeconds = 0.04;
constexpr double outputLpfSwitchSeconds = 0.03;
constexpr double detectorRampSeconds = 0.008;
constexpr double transformerRampSeconds = 0.012;
constexpr double bypassRampSeconds = 0.02;
} // namespace

void ParameterSmoothers::setRamps (double sampleRate) noexcept
{
    // 25 ms at 48 kHz makes a ramp of 1200 steps.
    for (auto* smoother : { &inputGain, &outputGain })
        smoother->reset (sampleRate, levelRampSeconds);

    for (auto* smoother : { &threshold, &release, &mix, &sidechainHpfFrequency, &sidechainHpfOn, &outputLpfCutoff,
                            &depth, &tone, &clarity, &detail, &drive })
        smoother->reset (sampleRate, levelRampSeconds);

    outputHpfCutoff.reset (sampleRate, outputHpfCutoffRampSeconds);
    outputHpfOn.reset (sampleRate, outputHpfSwitchSeconds);
    outputLpfOn.reset (sampleRate, outputLpfSwitchSeconds);
    detector.reset (sampleRate, detectorRampSeconds);
    kneeHardness.reset (sampleRate, detectorRampSeconds);
    transformer.reset (sampleRate, transformerRampSeconds);
    bypass.reset (sampleRate, bypassRampSeconds);
}

template <typename Apply>
void ParameterSmoothers::forEachFollower (const SmoothingTargets& t, Apply&& apply) noexcept
{
    // Both gains ramp by a constant ratio, so their targets must not be zero.
    apply (inputGain, t.inputGain);
    apply (outputGain, t.outputGain);
    apply (threshold, t.thresholdDb);
    apply (release, t.releaseMs);
    apply (mix, t.mix);
    // The switches become 0 or 1 targets, so a filter fades in and out over its switch time.
    apply (outputHpfOn, t.outputHpfEnabled ? 1.0f : 0.0f);
    apply (outputLpfOn, t.outputLpfEnabled ? 1.0f : 0.0f);
    apply (clarity, t.clarityDb);
    apply (tone, t.toneDb);
    apply (depth, t.depthDb);
    apply (sidechainHpfFrequency, t.sidechainHpfHz);
    apply (sidechainHpfOn, t.sidechainHpfOn);
    apply (detail, t.detail);
    apply (drive, t.drive);
    apply (detector, t.detector);
    apply (kneeHardness, t.kneeHardness);
    apply (transformer, t.transformer);
}

void ParameterSmoothers::jumpTo (const SmoothingTargets& t) noexcept
{
    forEachFollower (t, [] (auto& smoother, float target) { smoother.setCurrentAndTargetValue (target); });
    outputHpfCutoff.setCurrentAndTargetValue (t.outputHpfCutoff);
    outputLpfCutoff.setCurrentAndTargetValue (t.outputLpfCutoff);
    bypass.setCurrentAndTargetValue (t.bypass);
}

void ParameterSmoothers::retarget (const SmoothingTargets& t) noexcept
{
    // The bypass target is not touched here; jumpTo sets it.
    forEachFollower (t, [] (auto& smoother, float target) { smoother.setTargetValue (target); });
    // A filter going off at 200 Hz keeps 200 Hz as its target while outputHpfOn ramps to 0,
    // whatever cutoff the new targets carry, so the fade is not heard as a sweep.
    if (t.outputHpfEnabled)
        outputHpfCutoff.setTargetValue (t.outputHpfCutoff);
    if (t.outputLpfEnabled)
        outputLpfCutoff.setTargetValue (t.outputLpfCutoff);
}
