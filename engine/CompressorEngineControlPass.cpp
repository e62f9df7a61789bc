// The control pass: one read of the parameters per call, the smoothers' targets,
// the call's settings for the sample loops and each stretch's smoothed controls.

#include "engine/CompressorEngine.h"

#include "engine/GainConversions.h"
#include "engine/OutputFilterValues.h"

#include <algorithm>

namespace
{
// The detail stage is tested against its own limit, while drive, transformer and the sidechain
// high-pass share activeThreshold.
constexpr float detailActiveThreshold = 0.01f;
constexpr float lowestOutputHpfHz = 10.0f;
constexpr float sidechainHpfOffHz = 10.0f;
// Added to the switch index to give hertz: index 1 gives 10 Hz and index 11 gives 20 Hz. Index 1
// therefore lands on the same frequency as the off position, so going from off to index 1 moves
// the on/off control and leaves the frequency where it is.
constexpr float sidechainHpfIndexOffsetHz = 9.0f;
} // namespace

// Turns one snapshot of the parameters into the values the smoothers move towards. Switches become
// 0 or 1 as floats so that they can glide like the continuous controls. The gain conversions go
// through the engine's memos, which is why the method is not const.
SmoothingTargets CompressorEngine::targetsFor (const ParameterValues& v) noexcept
{
    SmoothingTargets t;
    t.inputGain = inputGainMemo.get (v.inputGainDb, Qelvar::dsp::decibelsToControlGain);
    t.outputGain = outputGainMemo.get (v.outputGainDb, Qelvar::dsp::decibelsToControlGain);
    t.thresholdDb = v.thresholdDb;
    t.releaseMs = v.releaseMs;
    t.mix = v.mix;

    const auto scHpfIndex = getSidechainHpfIndex (v.scHpf);
    t.sidechainHpfHz = scHpfIndex > 0 ? (float) scHpfIndex + sidechainHpfIndexOffsetHz : sidechainHpfOffHz;
    t.sidechainHpfOn = scHpfIndex > 0 ? 1.0f : 0.0f;

    const auto highestCutoff = highestOutputFilterCutoff (sampleRate);
    t.outputHpfEnabled = isOutputHpfOn (v.outputHpf);
    t.outputLpfEnabled = isOutputLpfOn (v.outputLpf);
    // The high-pass cutoff is capped by a limit derived from the sample rate. Switched off, it
    // goes to 10 Hz rather than keeping its last cutoff, and outputHpfEnabled carries the on/off
    // state separately.
    t.outputHpfCutoff = t.outputHpfEnabled ? juce::jmin (outputHpfCutoff (v.outputHpf), highestCutoff)
                                           : lowestOutputHpfHz;
    t.outputLpfCutoff = outputLpfCutoff (v.outputLpf, sampleRate);

    t.depthDb = v.depthDb;
    t.toneDb = v.toneDb;
    t.clarityDb = v.clarityDb;
    t.detector = v.detectorPeak ? 1.0f : 0.0f;
    // The scale counts hardness, so a soft knee is 0 and a hard knee 1.
    t.kneeHardness = v.softKnee ? 0.0f : 1.0f;
    t.transformer = v.trafoOn ? 1.0f : 0.0f;
    t.detail = v.detail;
    t.drive = v.drive;
    // Inverted against the parameter: 1 means processed and 0 means bypassed. Code reading this
    // smoother has to treat it as the amount of processed signal.
    t.bypass = v.bypassOn ? 0.0f : 1.0f;
    return t;
}

// Puts the smoothers on the given values without a glide. The remembered bypass state is set as
// well, otherwise the next parameter pass would take the same switch position for a change.
void CompressorEngine::jumpToParameters (const ParameterValues& values) noexcept
{
    smoothers.jumpTo (targetsFor (values));
    rememberedBypass = values.bypassOn;
}

// The order is tone, clarity, depth, the same as in the update call of runParameterPass; all three
// are plain floats, so a swap would compile unnoticed.
CharacterEqualiser::Settings CompressorEngine::smoothedCharacterSettings() const noexcept
{
    return { smoothers.tone.getCurrentValue(), smoothers.clarity.getCurrentValue(), smoothers.depth.getCurrentValue() };
}

// Mixes two sources on purpose: the continuous controls come from the smoothers as they stand now,
// while the switches, the type and the input gain come straight from the call's parameters. Knee
// and detector are passed in both forms.
AutoGainSettings CompressorEngine::autoGainSettingsFor (const BlockSettings& block) const noexcept
{
    const auto& v = block.parameters;
    AutoGainSettings s;
    s.compressorType = v.compressorType;
    s.kneeHardness = smoothers.kneeHardness.getCurrentValue();
    s.detector = smoothers.detector.getCurrentValue();
    s.releaseMs = smoothers.release.getCurrentValue();
    s.depthDb = smoothers.depth.getCurrentValue();
    s.toneDb = smoothers.tone.getCurrentValue();
    s.clarityDb = smoothers.clarity.getCurrentValue();
    s.detail = smoothers.detail.getCurrentValue();
    // The same sum the envelope and gain computer use, so drift and the type's threshold lowering
    // count here too.
    s.effectiveThresholdDb = smoothers.threshold.getCurrentValue() + block.thresholdOffsetDb;
    s.inputGainDb = v.inputGainDb;
    // A missing sidechain high-pass counts as its lowest setting, not as off.
    s.scHpf = bindings.isBound (EngineParameter::scHpf) ? v.scHpf : 20.0f;
    s.autoRelease = v.autoRelease;
    s.detectorPeak = v.detectorPeak;
    s.softKnee = v.softKnee;
    s.dualMono = v.dualMono;
    s.autoGainOn = v.autoGainOn;
    return s;
}

//==============================================================================
CompressorEngine::BlockSettings CompressorEngine::runParameterPass (int numSamples, bool stereo) noexcept
{
    // All later decisions of the call use this one copy, so a parameter changed from another
    // thread midway cannot split the call between two settings.
    const auto values = ParameterValues::read (bindings);
    const auto targets = targetsFor (values);

    if (values.bypassOn != rememberedBypass)
    {
        smoothers.bypass.setTargetValue (targets.bypass);
        rememberedBypass = values.bypassOn;
    }

    // The new targets go in before the isActive tests and the reads of getTargetValue further
    // down, which would otherwise work with the previous call's targets.
    smoothers.retarget (targets);
    characterEq.update ({ values.toneDb, values.clarityDb, values.depthDb });

    BlockSettings block;
    block.numSamples = numSamples;
    block.stereo = stereo;
    block.v3On = v3Enabled.load();
    block.parameters = values;

    // Comparing with the remembered value makes the reset happen once per change. Repeated on each
    // call, it would keep clearing the statistics the program-dependent release learns from.
    if (values.autoRelease != rememberedAutoRelease)
    {
        transition.start();
        envelope.clearStatistics();
        // The program timing starts from the cleared statistics at once.
        controlPeriods.restart();
        rememberedAutoRelease = values.autoRelease;
    }

    if (values.limiterMode != limiter.getMode())
    {
        limiter.changeMode (values.limiterMode);
        transition.start();
    }

    // Sidechain and input stage take their voicing from the same type, so both are changed in one
    // branch together with the start of the transition.
    if (values.compressorType != rememberedType)
    {
        sidechain.setSidechainVoicing (values.compressorType);
        inputStage.setInputVoicing (values.compressorType);
        transition.start();
        rememberedType = values.compressorType;
    }

    // This passes on the wanted link mode only. The channels are relinked later, inside the sample
    // loop, when dualMonoLink.advance() reports the frame for it.
    dualMonoLink.retarget (values.dualMono);

    // These flags hold for the whole call. fillChunkControls writes 0 into the track of an
    // inactive stage, so the flags and the tracks have to come from the same pass.
    block.driveActive = isActive (smoothers.drive, activeThreshold);
    block.transformerActive = isActive (smoothers.transformer, activeThreshold);
    block.sidechainHpfActive = isActive (smoothers.sidechainHpfOn, activeThreshold);
    block.detailActive = isActive (smoothers.detail, detailActiveThreshold);

    block.type = values.compressorType;
    block.autoRelease = values.autoRelease;
    const auto& traits = traitsOf (block.type);
    block.fastFollower = block.autoRelease && traits.fastFollowerInProgramMode;
    // The lowering is subtracted: a drift of 0.1 dB and a lowering of 2 dB give an offset of -1.9
    // dB, which is added to the smoothed threshold.
    block.thresholdOffsetDb = driftFrame[DriftFrame::thresholdOffsetDb] - traits.thresholdLoweringDb;
    block.releaseDrift = driftFrame[DriftFrame::releaseTimeFactor];
    block.sidechainDrift[0] = driftFrame[DriftFrame::sidechainGainLeft];
    block.sidechainDrift[1] = driftFrame[DriftFrame::sidechainGainRight];
    block.outputDrift = driftFrame[DriftFrame::outputLevel];

    detail.beginCall (block.detailActive, smoothers.release.getTargetValue());
    // The frequency smoother moves over the whole call first and the filter is then set once, so
    // the cutoff changes in steps of one call and not per sample.
    smoothers.sidechainHpfFrequency.skip (numSamples);
    sidechain.beginBlock (smoothers.sidechainHpfFrequency.getCurrentValue());
    block.detectorMoving = smoothers.detector.isSmoothing();
    // Taken at the detector's position when the call begins. It holds while that control rests;
    // with detectorMoving set, the loops derive the coefficient afresh from the current detector
    // value.
    block.attackCoefficient = manualAttackCoefficient (block.type, smoothers.detector.getCurrentValue());
    inputStage.beginBlock (block.type, block.driveActive ? smoothers.drive.getCurrentValue() : 0.0f,
                           block.transformerActive ? smoothers.transformer.getCurrentValue() : 0.0f,
                           smoothers.drive.isSmoothing(), smoothers.transformer.isSmoothing(), driftFrame);

    // The sample loops take no values from these three smoothers, so they are moved on here by the
    // length of the call to keep time with the others.
    smoothers.depth.skip (numSamples);
    smoothers.tone.skip (numSamples);
    smoothers.clarity.skip (numSamples);
    return block;
}

namespace
{
/** `numSamples` values of a smoother as the sample loop would take them one by one
    (its resting value when it rests), or 0 when its stage is not active. */
template <typename Smoother>
bool fillTrack (float* track, Smoother& smoother, bool active, int numSamples) noexcept
{
    // An inactive stage's smoother is not advanced, even if it is still gliding. The result is
    // true only when values were actually drawn from the smoother.
    if (! active || ! smoother.isSmoothing())
    {
        std::fill (track, track + numSamples, active ? smoother.getCurrentValue() : 0.0f);
        return false;
    }
    // Exactly one value is taken per sample, so the next stretch carries on the glide where this
    // one stops.
    for (int i = 0; i < numSamples; ++i)
        track[i] = smoother.getNextValue();
    return true;
}
} // namespace

// Goes over one list of tracks twice: first to ask whether a control moves, then to fill. The
// question has to come first, because filling advances the smoothers and one may reach its target
// on the way. If a single control moves, all tracks are filled to full length, since the moving
// loops index each of them by sample. The result selects the moving or resting version of the
// stretch.
bool CompressorEngine::fillChunkControls (const BlockSettings& block, int numSamples) noexcept
{
    auto& c = chunkControls;
    const auto eachTrack = [&] (auto&& visit) {
        visit (c.inputGain, smoothers.inputGain, true);
        visit (c.thresholdDb, smoothers.threshold, true);
        visit (c.releaseMs, smoothers.release, true);
        visit (c.detector, smoothers.detector, true);
        visit (c.kneeHardness, smoothers.kneeHardness, true);
        visit (c.transformer, smoothers.transformer, block.transformerActive);
        visit (c.drive, smoothers.drive, block.driveActive);
        visit (c.detail, smoothers.detail, block.detailActive);
        visit (c.sidechainHpfOn, smoothers.sidechainHpfOn, block.sidechainHpfActive);
    };

    auto moving = false;
    eachTrack ([&] (float*, auto& smoother, bool active) { moving |= active && smoother.isSmoothing(); });

    // While no control moves, the loops read the first value of each track alone.
    const auto length = moving ? numSamples : 1;
    eachTrack ([&] (float* track, auto& smoother, bool active) { fillTrack (track, smoother, active, length); });
    return moving;
}
