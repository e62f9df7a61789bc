#include "engine/CompressorEngine.h"

#include "engine/Crossfade.h"
#include "engine/FastMath.h"
#include "engine/GainConversions.h"
#include "engine/OutputFilterValues.h"
#include "engine/SignalGuards.h"
#include "engine/StereoFloat.h"

#include <algorithm>

namespace
{
constexpr int smallestMaxBlock = 8192;
constexpr int largestMaxBlock = 16384;
constexpr float activeThreshold = 1.0e-6f;
constexpr float detailActiveThreshold = 0.01f;
constexpr float lowestOutputHpfHz = 10.0f;
constexpr float sidechainHpfOffHz = 10.0f;
constexpr float sidechainHpfIndexOffsetHz = 9.0f;
} // namespace

CompressorEngine::CompressorEngine (juce::AudioProcessorValueTreeState& state)
    : parameterState (state)
{
    bindParameters();
}

void CompressorEngine::bindParameters()
{
    bindings.bind (parameterState);
}

juce::String CompressorEngine::getAutoGainDebugText() const
{
    return automaticGain.getDebugText();
}

//==============================================================================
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
    t.outputHpfCutoff = t.outputHpfEnabled ? juce::jmin (outputHpfCutoff (v.outputHpf), highestCutoff)
                                           : lowestOutputHpfHz;
    t.outputLpfCutoff = outputLpfCutoff (v.outputLpf, sampleRate);

    t.depthDb = v.depthDb;
    t.toneDb = v.toneDb;
    t.clarityDb = v.clarityDb;
    t.detector = v.detectorPeak ? 1.0f : 0.0f;
    t.kneeHardness = v.kneeHard ? 0.0f : 1.0f;
    t.transformer = v.trafoOn ? 1.0f : 0.0f;
    t.detail = v.detail;
    t.drive = v.drive;
    t.bypass = v.bypassOn ? 0.0f : 1.0f;
    return t;
}

void CompressorEngine::jumpToParameters (const ParameterValues& values) noexcept
{
    smoothers.jumpTo (targetsFor (values));
    rememberedBypass = values.bypassOn;
}

CharacterEqualiser::Settings CompressorEngine::smoothedCharacterSettings() const noexcept
{
    return { smoothers.tone.getCurrentValue(), smoothers.clarity.getCurrentValue(), smoothers.depth.getCurrentValue() };
}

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
    s.effectiveThresholdDb = smoothers.threshold.getCurrentValue() + block.thresholdOffsetDb;
    s.inputGainDb = v.inputGainDb;
    // A missing sidechain high-pass counts as its lowest setting, not as off.
    s.scHpf = bindings.isBound (EngineParameter::scHpf) ? v.scHpf : 20.0f;
    s.autoRelease = v.autoRelease;
    s.detectorPeak = v.detectorPeak;
    s.kneeHard = v.kneeHard;
    s.dualMono = v.dualMono;
    s.autoGainOn = v.autoGainOn;
    return s;
}

//==============================================================================
void CompressorEngine::prepare (double newSampleRate, int maximumBlockSize)
{
    if (! (newSampleRate > 0.0))
    {
        sampleRate = 0.0;
        maxBlock = 0;
        return;
    }

    sampleRate = newSampleRate;
    const auto values = ParameterValues::read (bindings);

    smoothers.setRamps (sampleRate);
    transition.prepare (sampleRate);
    dualMonoLink.prepare (sampleRate, values.dualMono);
    jumpToParameters (values);

    envelope.prepare (sampleRate, smoothers.release.getCurrentValue());
    attackMemo.clear();
    detail.prepare (sampleRate, smoothers.release.getCurrentValue());
    characterEq.prepare (sampleRate, smoothedCharacterSettings());

    maxBlock = juce::jlimit (smallestMaxBlock, largestMaxBlock, maximumBlockSize);

    outputFilters.prepare (sampleRate, maxBlock, smoothers.outputHpfCutoff.getCurrentValue(),
                           smoothers.outputLpfCutoff.getCurrentValue());

    sidechain.prepare (sampleRate, smoothers.sidechainHpfFrequency.getCurrentValue(), values.compressorType);
    inputStage.prepare (sampleRate, values.compressorType);
    rememberedType = values.compressorType;

    limiter.prepare (sampleRate, values.limiterMode);
    controlPeriods.prepare (sampleRate);

    dryBuffer.setSize (2, maxBlock, false, false, true);
    dryBuffer.clear();
    outputGains.resize ((size_t) maxBlock);
    for (auto& track : reductionTracks)
        track.resize ((size_t) maxBlock);

    automaticGain.prepare (sampleRate, values.autoGainOn);
    rememberedAutoRelease = values.autoRelease;
}

void CompressorEngine::snapToParameters()
{
    if (! (sampleRate > 0.0))
        return;

    const auto values = ParameterValues::read (bindings);

    transition.setIdle();
    jumpToParameters (values);

    characterEq.reset (smoothedCharacterSettings());
    // Envelopes, detectors and detail keep running.
    sidechain.snap (smoothers.sidechainHpfFrequency.getCurrentValue(), rememberedType);
    inputStage.setInputVoicing (rememberedType);

    outputFilters.clearAndUpdate (smoothers.outputHpfCutoff.getCurrentValue(),
                                  smoothers.outputLpfCutoff.getCurrentValue());
    limiter.snap (values.limiterMode);
    dualMonoLink.snap (values.dualMono);

    envelope.clearStatistics();
    controlPeriods.restart();
    automaticGain.reset (values.autoGainOn);
    rememberedAutoRelease = values.autoRelease;
}

//==============================================================================
void CompressorEngine::process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    if (! (sampleRate > 0.0) || maxBlock < 1 || numChannels == 0 || numSamples == 0)
    {
        buffer.clear();
        return;
    }

    if (numChannels > 2 && ! buffer.hasBeenCleared())
        for (int ch = 2; ch < numChannels; ++ch)
            buffer.clear (ch, 0, numSamples);

    const auto engineChannels = juce::jmin (numChannels, 2);

    if (numSamples > maxBlock || numChannels > 2)
    {
        // Sub-blocks refer to the same channel memory: nothing is copied or allocated.
        for (int start = 0; start < numSamples; start += maxBlock)
        {
            juce::AudioBuffer<float> subBlock (buffer.getArrayOfWritePointers(), engineChannels, start,
                                               juce::jmin (maxBlock, numSamples - start));
            processSubBlock (subBlock);
        }
        return;
    }

    processSubBlock (buffer);
}

void CompressorEngine::processSubBlock (juce::AudioBuffer<float>& buffer)
{
    const auto numSamples = buffer.getNumSamples();
    auto* const* channels = buffer.getArrayOfWritePointers();
    const auto stereo = buffer.getNumChannels() >= 2 && channels[1] != nullptr;

    copyDryInput (channels, stereo ? 2 : 1, numSamples);
    auto block = runParameterPass (numSamples, stereo);

    BlockStatistics statistics;
    for (int k = 0; k < 3; ++k)
        statistics.reductionDb[k] = reductionTracks[k].data();
    if (block.autoRelease)
        statistics.autoRelease = &envelope.periodStatistics();

    if (stereo)
        runMainLoop<true> (channels, block, statistics);
    else
        runMainLoop<false> (channels, block, statistics);

    advanceOutputGain (block);

    automaticGain.process (channels, stereo, numSamples, autoGainSettingsFor (block),
                           { { reductionTracks[0].data(), reductionTracks[1].data(), reductionTracks[2].data() } });

    // The v3 stage is the first of the output end and depends on nothing after it: it runs ahead over the block.
    if (block.v3On)
    {
        if (stereo)
            v3.processBlock<true> (channels[0], channels[1], numSamples);
        else
            v3.processBlock<false> (channels[0], channels[0], numSamples);
    }

    float peaks[2] { 0.0f, 0.0f };
    if (stereo)
        runFinalLoop<true> (channels, block, peaks);
    else
        runFinalLoop<false> (channels, block, peaks);

    resetNonFiniteStages();

    const auto leftDb = Qelvar::dsp::peakToMeterDecibels (peaks[0]);
    const auto rightDb = stereo ? Qelvar::dsp::peakToMeterDecibels (peaks[1]) : leftDb;
    const auto reductionLeft = statistics.minimumGainDb[0];
    const auto reductionRight = stereo ? statistics.minimumGainDb[1] : reductionLeft;
    meters.publish (leftDb, rightDb, reductionLeft, reductionRight);
}

void CompressorEngine::copyDryInput (float* const* channels, int numChannels, int numSamples) noexcept
{
    for (int ch = 0; ch < 2; ++ch)
    {
        auto* dry = dryBuffer.getWritePointer (ch);
        if (ch < numChannels)
            Qelvar::dsp::sanitiseAndCopy (channels[ch], dry, numSamples);
        else
            juce::FloatVectorOperations::clear (dry, numSamples);
    }
}

//==============================================================================
CompressorEngine::BlockSettings CompressorEngine::runParameterPass (int numSamples, bool stereo) noexcept
{
    const auto values = ParameterValues::read (bindings);
    const auto targets = targetsFor (values);

    if (values.bypassOn != rememberedBypass)
    {
        smoothers.bypass.setTargetValue (targets.bypass);
        rememberedBypass = values.bypassOn;
    }

    smoothers.retarget (targets);
    characterEq.update ({ values.toneDb, values.clarityDb, values.depthDb });

    BlockSettings block;
    block.numSamples = numSamples;
    block.stereo = stereo;
    block.v3On = v3Enabled.load();
    block.parameters = values;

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

    if (values.compressorType != rememberedType)
    {
        sidechain.setSidechainVoicing (values.compressorType);
        inputStage.setInputVoicing (values.compressorType);
        transition.start();
        rememberedType = values.compressorType;
    }

    dualMonoLink.retarget (values.dualMono);

    block.driveActive = isActive (smoothers.drive, activeThreshold);
    block.transformerActive = isActive (smoothers.transformer, activeThreshold);
    block.sidechainHpfActive = isActive (smoothers.sidechainHpfOn, activeThreshold);
    block.detailActive = isActive (smoothers.detail, detailActiveThreshold);

    block.type = values.compressorType;
    block.autoRelease = values.autoRelease;
    block.fastFollower = block.autoRelease && block.type == 3;
    block.thresholdOffsetDb = driftFrame[DriftFrame::thresholdOffsetDb] - (block.type == 1 ? 2.0f : 0.0f);
    block.releaseDrift = driftFrame[DriftFrame::releaseTimeFactor];
    block.sidechainDrift[0] = driftFrame[DriftFrame::sidechainGainLeft];
    block.sidechainDrift[1] = driftFrame[DriftFrame::sidechainGainRight];
    block.outputDrift = driftFrame[DriftFrame::outputLevel];

    detail.beginCall (block.detailActive, smoothers.release.getTargetValue());
    smoothers.sidechainHpfFrequency.skip (numSamples);
    sidechain.beginBlock (smoothers.sidechainHpfFrequency.getCurrentValue());
    block.detectorMoving = smoothers.detector.isSmoothing();
    block.attackCoefficient = manualAttackCoefficient (block.type, smoothers.detector.getCurrentValue());
    inputStage.beginBlock (block.type, block.driveActive ? smoothers.drive.getCurrentValue() : 0.0f,
                           block.transformerActive ? smoothers.transformer.getCurrentValue() : 0.0f,
                           smoothers.drive.isSmoothing(), smoothers.transformer.isSmoothing(), driftFrame);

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
    if (! active || ! smoother.isSmoothing())
    {
        std::fill (track, track + numSamples, active ? smoother.getCurrentValue() : 0.0f);
        return false;
    }
    for (int i = 0; i < numSamples; ++i)
        track[i] = smoother.getNextValue();
    return true;
}
} // namespace

bool CompressorEngine::fillChunkControls (const BlockSettings& block, int numSamples) noexcept
{
    auto& c = chunkControls;
    auto moving = fillTrack (c.inputGain, smoothers.inputGain, true, numSamples);
    moving |= fillTrack (c.thresholdDb, smoothers.threshold, true, numSamples);
    moving |= fillTrack (c.releaseMs, smoothers.release, true, numSamples);
    moving |= fillTrack (c.detector, smoothers.detector, true, numSamples);
    moving |= fillTrack (c.kneeHardness, smoothers.kneeHardness, true, numSamples);
    moving |= fillTrack (c.transformer, smoothers.transformer, block.transformerActive, numSamples);
    moving |= fillTrack (c.drive, smoothers.drive, block.driveActive, numSamples);
    moving |= fillTrack (c.detail, smoothers.detail, block.detailActive, numSamples);
    moving |= fillTrack (c.sidechainHpfOn, smoothers.sidechainHpfOn, block.sidechainHpfActive, numSamples);
    return moving;
}

CompressorEngine::SampleControls CompressorEngine::sampleControls (int i) const noexcept
{
    const auto& c = chunkControls;
    SampleControls controls;
    controls.inputGain = c.inputGain[i];
    controls.thresholdDb = c.thresholdDb[i];
    controls.releaseMs = c.releaseMs[i];
    controls.detector = c.detector[i];
    controls.kneeHardness = c.kneeHardness[i];
    controls.transformer = c.transformer[i];
    controls.drive = c.drive[i];
    controls.detail = c.detail[i];
    controls.sidechainHpfOn = c.sidechainHpfOn[i];
    return controls;
}

float CompressorEngine::manualAttackCoefficient (int type, float detector) noexcept
{
    // Peak detection halves the attack of types 0 to 2.
    const auto ms = type == 3 ? 30.0f : (type == 0 ? 3.0f : type == 1 ? 18.0f : 6.0f) * (1.0f - 0.5f * detector);
    return attackMemo.get (ms, [this] (float attackMs) {
        return Qelvar::dsp::timeConstantToCoefficient (sampleRate, attackMs);
    });
}

void CompressorEngine::relinkChannels (bool stereo) noexcept
{
    envelope.relink (! dualMonoLink.isDualMono(), stereo);
    if (stereo)
    {
        if (dualMonoLink.isDualMono())
            detail.mergeChannels();
        else
            detail.splitChannels();
    }
    dualMonoLink.completeRelink();
}

template <bool stereo>
void CompressorEngine::followEnvelope (const DetectorReading (&readings)[2], const SampleControls& controls,
                                       const BlockSettings& block, float thresholdDb, float releaseMs) noexcept
{
    const auto linked = stereo && ! dualMonoLink.isDualMono();

    if (block.autoRelease)
    {
        if (linked)
        {
            envelope.followProgramLinked (readings, releaseMs);
            return;
        }
        envelope.followProgramChannel (0, readings[0], releaseMs, ! stereo);
        if constexpr (stereo)
            envelope.followProgramChannel (1, readings[1], releaseMs, false);
        return;
    }

    const auto attack = block.detectorMoving ? manualAttackCoefficient (block.type, controls.detector)
                                             : block.attackCoefficient;
    const auto release = envelope.manualReleaseCoefficient (thresholdDb, releaseMs);
    if (linked)
    {
        envelope.followManualLinked (juce::jmax (readings[0].level, readings[1].level), attack, release);
        return;
    }
    envelope.followManualChannel (0, readings[0].level, attack, release, releaseMs);
    // The right channel releases without the shortening near the threshold.
    if constexpr (stereo)
        envelope.followManualChannel (1, readings[1].level, attack, envelope.plainReleaseCoefficient (releaseMs), releaseMs);
}

template <bool stereo>
CompressorEngine::ChannelGains CompressorEngine::computeGains (const SampleControls& controls, const BlockSettings& block,
                                                               float thresholdDb) noexcept
{
    return computeGains<stereo> (envelope.envelope (0), envelope.envelope (1), controls, block, thresholdDb);
}

template <bool stereo>
CompressorEngine::ChannelGains CompressorEngine::computeGains (float left, float right, const SampleControls& controls,
                                                               const BlockSettings& block, float thresholdDb) noexcept
{
    ChannelGains gains;
    const auto& leftReading = gainMemory[0].get (left, thresholdDb, block.type, controls.kneeHardness);
    gains.linear[0] = leftReading.gain;
    gains.decibels[0] = leftReading.decibels;

    gains.rightComputed = stereo && right != left;
    if (gains.rightComputed)
    {
        const auto& rightReading = gainMemory[1].get (right, thresholdDb, block.type, controls.kneeHardness);
        gains.linear[1] = rightReading.gain;
        gains.decibels[1] = rightReading.decibels;
    }
    else
    {
        gains.linear[1] = gains.linear[0];
        gains.decibels[1] = gains.decibels[0];
    }
    return gains;
}

template <bool stereo>
void CompressorEngine::runMainLoop (float* const* wet, const BlockSettings& block, BlockStatistics& statistics) noexcept
{
    for (int start = 0; start < block.numSamples;)
    {
        if (controlPeriods.startsNow())
        {
            beginControlPeriod (block);
            controlPeriods.begin();
        }

        // A stretch never crosses into the next control period.
        const auto n = controlPeriods.samplesInPeriod (juce::jmin (chunkLength, block.numSamples - start));
        auto* left = wet[0] + start;
        auto* right = (stereo ? wet[1] : wet[0]) + start;

        // While no control moves, every sample of the stretch sees the same values.
        if (fillChunkControls (block, n))
            runStretch<stereo, true> (left, right, block, n, statistics);
        else
            runStretch<stereo, false> (left, right, block, n, statistics);

        controlPeriods.advance (n);
        start += n;
    }
}

void CompressorEngine::beginControlPeriod (const BlockSettings& block) noexcept
{
    const auto periodLength = controlPeriods.length();
    sidechain.beginPeriod (periodLength, smoothers.release.getCurrentValue(), smoothers.release.getTargetValue());
    envelope.beginPeriod (block.type, periodLength, block.autoRelease);
}

template <bool stereo, bool moving>
void CompressorEngine::runStretch (float* left, float* right, const BlockSettings& block, int numSamples,
                                   BlockStatistics& statistics) noexcept
{
    if (block.type == 1)
    {
        runInputStretch<stereo, false, moving> (left, right, block, numSamples);
        runEnvelopeStretch<stereo, true, moving> (block, numSamples, statistics);
    }
    else if (dualMonoLink.isRelinkPending())
    {
        runInputStretch<stereo, true, moving> (left, right, block, numSamples);
        runEnvelopeStretch<stereo, false, moving> (block, numSamples, statistics);
    }
    else
    {
        // With the link mode fixed for the stretch, the envelope runs alone (a
        // short recurrence) and the gain computer follows over the whole stretch.
        runInputStretch<stereo, true, moving> (left, right, block, numSamples);
        runEnvelopeOnlyStretch<stereo, moving> (block, numSamples);
        runGainStretch<stereo, moving> (block, numSamples, statistics);
    }
    runOutputStretch<stereo, moving> (left, right, numSamples);
}

template <bool stereo, bool detects, bool moving>
void CompressorEngine::runInputStretch (float* left, float* right, const BlockSettings& block, int numSamples) noexcept
{
    using Qelvar::dsp::StereoFloat;
    constexpr int second = stereo ? 1 : 0;
    auto& signals = chunkSignals;

    InputStage::Runner colour (inputStage, 0, second);
    SidechainDetector::Runner detector (sidechain, 0, second);
    const StereoFloat inputDrift (driftFrame[DriftFrame::inputGainLeft], driftFrame[DriftFrame::inputGainRight]);
    const StereoFloat sidechainDrift (block.sidechainDrift[0], block.sidechainDrift[second]);
    const auto resting = sampleControls (0);
    const auto fastFollower = block.fastFollower;

    // Two loops, each with few enough filters to keep its state in registers.
    for (int i = 0; i < numSamples; ++i)
    {
        const auto ctl = moving ? sampleControls (i) : resting;
        auto x = StereoFloat::load (left, right, i) * StereoFloat (ctl.inputGain);
        if (ctl.drive > activeThreshold)
            x = x * inputDrift;
        signals.input[i] = colour.process (x, ctl.drive, ctl.transformer);
    }
    colour.finish (stereo);

    if constexpr (detects)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto ctl = moving ? sampleControls (i) : resting;
            const auto reading = detector.process (signals.input[i], ctl.sidechainHpfOn, sidechainDrift, ctl.detector,
                                                   fastFollower);
            signals.level[i] = reading.level;
            signals.rms[i] = reading.rms;
            signals.rectified[i] = reading.rectified;
        }
        detector.finish (stereo);
    }
}

template <bool stereo, bool feedback, bool moving>
void CompressorEngine::runEnvelopeStretch (const BlockSettings& block, int numSamples, BlockStatistics& statistics) noexcept
{
    using Qelvar::dsp::StereoFloat;
    constexpr int second = stereo ? 1 : 0;
    auto& signals = chunkSignals;
    SidechainDetector::Runner detector (sidechain, 0, second);
    const StereoFloat sidechainDrift (block.sidechainDrift[0], block.sidechainDrift[second]);

    const auto resting = sampleControls (0);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto controls = moving ? sampleControls (i) : resting;
        if (dualMonoLink.advance())
            relinkChannels (stereo);

        const auto thresholdDb = controls.thresholdDb + block.thresholdOffsetDb;
        const auto releaseMs = envelope.nextReleaseMs (controls.releaseMs, block.releaseDrift);

        DetectorReading readings[2];
        if constexpr (feedback)
        {
            // The gain of the previous sample's envelope weighs the sidechain.
            const auto leftEnvelope = envelope.envelope (0);
            const auto leftGain = gainMemory[0].get (leftEnvelope, thresholdDb, block.type, controls.kneeHardness).gain;
            auto rightGain = leftGain;
            if constexpr (stereo)
            {
                const auto rightEnvelope = envelope.envelope (1);
                if (rightEnvelope != leftEnvelope)
                    rightGain = gainMemory[1].get (rightEnvelope, thresholdDb, block.type, controls.kneeHardness).gain;
            }
            const auto sidechainIn = signals.input[i] * StereoFloat (leftGain, rightGain);
            const auto reading = detector.process (sidechainIn, controls.sidechainHpfOn, sidechainDrift, controls.detector,
                                                   block.fastFollower);
            readings[0] = { reading.level.left(), reading.rms.left(), reading.rectified.left() };
            readings[1] = stereo ? DetectorReading { reading.level.right(), reading.rms.right(), reading.rectified.right() }
                                 : readings[0];
        }
        else
        {
            readings[0] = { signals.level[i].left(), signals.rms[i].left(), signals.rectified[i].left() };
            readings[1] = stereo ? DetectorReading { signals.level[i].right(), signals.rms[i].right(),
                                                     signals.rectified[i].right() }
                                 : readings[0];
        }

        followEnvelope<stereo> (readings, controls, block, thresholdDb, releaseMs);
        const auto gains = computeGains<stereo> (controls, block, thresholdDb);
        statistics.record (readings, gains);

        float detailGains[2] { 1.0f, 1.0f };
        if (block.detailActive)
            detail.process (controls.detail,
                            { { envelope.envelope (0), envelope.envelope (1) },
                              { gains.decibels[0], gains.decibels[1] },
                              gains.rightComputed,
                              thresholdDb },
                            stereo, ! dualMonoLink.isDualMono(), detailGains);

        // The gain applied, with the detail stage's gain and the output-level drift.
        signals.gain[i] = StereoFloat (gains.linear[0], gains.linear[1]) * StereoFloat (detailGains[0], detailGains[1])
                          * StereoFloat (block.outputDrift);
    }

    if constexpr (feedback)
        detector.finish (stereo);
}

template <bool stereo, bool moving>
void CompressorEngine::runEnvelopeOnlyStretch (const BlockSettings& block, int numSamples) noexcept
{
    const auto linked = stereo && ! dualMonoLink.isDualMono();
    if (block.autoRelease)
    {
        if (linked)
            runEnvelopes<stereo, moving, EnvelopeMode::programLinked> (block, numSamples);
        else
            runEnvelopes<stereo, moving, EnvelopeMode::programPerChannel> (block, numSamples);
    }
    else
    {
        if (linked)
            runEnvelopes<stereo, moving, EnvelopeMode::manualLinked> (block, numSamples);
        else
            runEnvelopes<stereo, moving, EnvelopeMode::manualPerChannel> (block, numSamples);
    }
}

template <bool stereo, bool moving, CompressorEngine::EnvelopeMode mode>
void CompressorEngine::runEnvelopes (const BlockSettings& block, int numSamples) noexcept
{
    using Qelvar::dsp::StereoFloat;
    auto& signals = chunkSignals;
    const auto resting = sampleControls (0);
    const auto thresholdOffsetDb = block.thresholdOffsetDb;
    const auto releaseDrift = block.releaseDrift;
    const auto restingAttack = block.attackCoefficient;
    const auto attackMoves = block.detectorMoving;
    const auto type = block.type;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto controls = moving ? sampleControls (i) : resting;
        dualMonoLink.advance();

        const auto releaseMs = envelope.nextReleaseMs (controls.releaseMs, releaseDrift);
        const auto level = signals.level[i];

        if constexpr (mode == EnvelopeMode::programLinked || mode == EnvelopeMode::programPerChannel)
        {
            const DetectorReading left { level.left(), signals.rms[i].left(), signals.rectified[i].left() };
            if constexpr (mode == EnvelopeMode::programLinked)
            {
                const DetectorReading readings[2] { left, { level.right(), signals.rms[i].right(), signals.rectified[i].right() } };
                envelope.followProgramLinked (readings, releaseMs);
            }
            else
            {
                envelope.followProgramChannel (0, left, releaseMs, ! stereo);
                if constexpr (stereo)
                    envelope.followProgramChannel (1, { level.right(), signals.rms[i].right(), signals.rectified[i].right() },
                                                   releaseMs, false);
            }
        }
        else
        {
            const auto attack = attackMoves ? manualAttackCoefficient (type, controls.detector) : restingAttack;
            const auto release = envelope.manualReleaseCoefficient (controls.thresholdDb + thresholdOffsetDb, releaseMs);
            if constexpr (mode == EnvelopeMode::manualLinked)
            {
                envelope.followManualLinked (juce::jmax (level.left(), level.right()), attack, release);
            }
            else
            {
                envelope.followManualChannel (0, level.left(), attack, release, releaseMs);
                // The right channel releases without the shortening near the threshold.
                if constexpr (stereo)
                    envelope.followManualChannel (1, level.right(), attack, envelope.plainReleaseCoefficient (releaseMs),
                                                  releaseMs);
            }
        }

        signals.envelope[i] = StereoFloat (envelope.envelope (0), envelope.envelope (1));
    }
}

template <bool stereo, bool moving>
void CompressorEngine::runGainStretch (const BlockSettings& block, int numSamples, BlockStatistics& statistics) noexcept
{
    using Qelvar::dsp::StereoFloat;
    auto& signals = chunkSignals;
    const auto resting = sampleControls (0);
    const auto linked = ! dualMonoLink.isDualMono();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto controls = moving ? sampleControls (i) : resting;
        const auto thresholdDb = controls.thresholdDb + block.thresholdOffsetDb;
        const auto left = signals.envelope[i].left();
        const auto right = signals.envelope[i].right();
        const auto gains = computeGains<stereo> (left, right, controls, block, thresholdDb);

        if (block.autoRelease)
        {
            const DetectorReading readings[2] { { signals.level[i].left(), 0.0f, 0.0f },
                                                { (stereo ? signals.level[i].right() : signals.level[i].left()), 0.0f, 0.0f } };
            statistics.record (readings, gains);
        }
        else
        {
            statistics.recordGains (gains);
        }

        float detailGains[2] { 1.0f, 1.0f };
        if (block.detailActive)
            detail.process (controls.detail, { { left, right }, { gains.decibels[0], gains.decibels[1] }, gains.rightComputed, thresholdDb },
                            stereo, linked, detailGains);

        signals.gain[i] = StereoFloat (gains.linear[0], gains.linear[1]) * StereoFloat (detailGains[0], detailGains[1])
                          * StereoFloat (block.outputDrift);
    }
}

template <bool stereo, bool moving>
void CompressorEngine::runOutputStretch (float* left, float* right, int numSamples) noexcept
{
    using Qelvar::dsp::StereoFloat;
    const auto& signals = chunkSignals;
    CharacterEqualiser::Runner equaliser (characterEq, 0, stereo ? 1 : 0);
    InputStage::SoftClipper clipper (inputStage);
    const auto resting = sampleControls (0);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto ctl = moving ? sampleControls (i) : resting;
        auto x = signals.input[i] * signals.gain[i];
        x = clipper.process (x, ctl.drive, ctl.transformer);
        x = equaliser.process (x, characterEq.nextStep());
        x.storeFrame<stereo> (left, right, i);
    }

    equaliser.finish (stereo);
}

void CompressorEngine::advanceOutputGain (BlockSettings& block) noexcept
{
    block.outputGainMoving = smoothers.outputGain.isSmoothing();
    if (! block.outputGainMoving)
    {
        smoothers.outputGain.skip (block.numSamples);
        return;
    }

    for (int i = 0; i < block.numSamples; ++i)
        outputGains[(size_t) i] = smoothers.outputGain.getNextValue();
}

bool CompressorEngine::outputEndRests (const BlockSettings& block) const noexcept
{
    return ! smoothers.mix.isSmoothing() && ! smoothers.bypass.isSmoothing() && transition.isIdle()
           && ! smoothers.outputHpfOn.isSmoothing() && ! smoothers.outputLpfOn.isSmoothing()
           && ! smoothers.outputHpfCutoff.isSmoothing() && ! smoothers.outputLpfCutoff.isSmoothing()
           && ! block.outputGainMoving && limiter.rests();
}

template <bool stereo>
void CompressorEngine::runFinalLoop (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept
{
    auto& hpCutoff = smoothers.outputHpfCutoff;
    auto& lpCutoff = smoothers.outputLpfCutoff;
    if (! hpCutoff.isSmoothing() && ! lpCutoff.isSmoothing())
        outputFilters.update (hpCutoff.getCurrentValue(), lpCutoff.getCurrentValue(), false);

    if (outputEndRests (block))
        runOutputEnd<stereo, true> (out, block, peaks);
    else
        runOutputEnd<stereo, false> (out, block, peaks);
}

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
                if (outputFilters.refreshCounter == 0 || i == lastSample)
                {
                    outputFilters.update (hp, lp, false);
                    filters.reloadCoefficients();
                }
                outputFilters.refreshCounter = (outputFilters.refreshCounter + 1) & 31;
            }
            else
            {
                outputFilters.refreshCounter = 0;
            }

            if (block.outputGainMoving)
                outputGain = outputGains[(size_t) i];
            limiterStep = limiting.nextStep();
        }

        const auto dry = StereoFloat::load (dryLeft, dryRight, i);
        const auto wet = filters.process (StereoFloat::load (left, right, i), hpOn, lpOn);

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

void CompressorEngine::resetNonFiniteStages() noexcept
{
    sidechain.resetIfNonFinite();
    envelope.resetIfNonFinite();
    outputFilters.resetIfNonFinite();
    limiter.resetIfNonFinite();
}
