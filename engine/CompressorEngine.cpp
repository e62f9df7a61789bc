#include "engine/CompressorEngine.h"

#include "engine/Crossfade.h"
#include "engine/FastMath.h"
#include "engine/GainConversions.h"
#include "engine/OutputFilterValues.h"
#include "engine/SignalGuards.h"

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

    dryBuffer.setSize (2, maxBlock, false, false, true);
    dryBuffer.clear();
    outputGains.resize ((size_t) maxBlock);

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
    if (stereo)
        runMainLoop<true> (channels, block, statistics);
    else
        runMainLoop<false> (channels, block, statistics);

    envelope.storeStatistics (block.autoRelease ? statistics.autoRelease : AutoReleaseStatistics {});
    advanceOutputGain (block);

    automaticGain.process (channels, stereo, numSamples, autoGainSettingsFor (block), statistics.reductionSumDb);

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
    sidechain.beginBlock (numSamples, smoothers.sidechainHpfFrequency.getCurrentValue(),
                          smoothers.release.getCurrentValue(), smoothers.release.getTargetValue());
    block.detectorMoving = smoothers.detector.isSmoothing();
    block.attackCoefficient = manualAttackCoefficient (block.type, smoothers.detector.getCurrentValue());
    if (block.autoRelease)
        envelope.computeTimings (block.type, numSamples);
    inputStage.beginBlock (block.type, block.driveActive ? smoothers.drive.getCurrentValue() : 0.0f,
                           block.transformerActive ? smoothers.transformer.getCurrentValue() : 0.0f,
                           smoothers.drive.isSmoothing(), smoothers.transformer.isSmoothing(), driftFrame);

    smoothers.depth.skip (numSamples);
    smoothers.tone.skip (numSamples);
    smoothers.clarity.skip (numSamples);
    return block;
}

CompressorEngine::SampleControls CompressorEngine::nextSampleControls (const BlockSettings& block) noexcept
{
    SampleControls c;
    c.inputGain = smoothers.inputGain.getNextValue();
    c.thresholdDb = smoothers.threshold.getNextValue();
    c.releaseMs = smoothers.release.getNextValue();
    c.detector = nextIfMoving (smoothers.detector);
    c.kneeHardness = nextIfMoving (smoothers.kneeHardness);
    c.transformer = block.transformerActive ? nextIfMoving (smoothers.transformer) : 0.0f;
    c.drive = block.driveActive ? nextIfMoving (smoothers.drive) : 0.0f;
    c.detail = block.detailActive ? smoothers.detail.getNextValue() : 0.0f;
    c.sidechainHpfOn = block.sidechainHpfActive ? smoothers.sidechainHpfOn.getNextValue() : 0.0f;
    return c;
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
void CompressorEngine::detect (const float (&signal)[2], const SampleControls& controls, const BlockSettings& block,
                               float thresholdDb, DetectorReading (&readings)[2]) noexcept
{
    float sidechainIn[2] { signal[0], signal[1] };
    if (block.type == 1)
    {
        // Type 1 detects on its own output: the gain of the previous sample's envelope weighs its sidechain.
        const auto left = envelope.envelope (0);
        const auto leftGain = gainMemory[0].get (left, thresholdDb, block.type, controls.kneeHardness).gain;
        sidechainIn[0] *= leftGain;
        if constexpr (stereo)
        {
            const auto right = envelope.envelope (1);
            sidechainIn[1] *= right == left ? leftGain
                                            : gainMemory[1].get (right, thresholdDb, block.type, controls.kneeHardness).gain;
        }
    }

    for (int ch = 0; ch < (stereo ? 2 : 1); ++ch)
        readings[ch] = sidechain.process (ch, sidechainIn[ch], controls.sidechainHpfOn, block.sidechainDrift[ch],
                                          controls.detector, block.fastFollower);
    if constexpr (! stereo)
        readings[1] = readings[0];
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
    ChannelGains gains;
    const auto left = envelope.envelope (0);
    const auto& leftReading = gainMemory[0].get (left, thresholdDb, block.type, controls.kneeHardness);
    gains.linear[0] = leftReading.gain;
    gains.decibels[0] = leftReading.decibels;

    const auto right = envelope.envelope (1);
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
    constexpr int numChannels = stereo ? 2 : 1;
    const float inputDrift[2] { driftFrame[DriftFrame::inputGainLeft], driftFrame[DriftFrame::inputGainRight] };

    for (int i = 0; i < block.numSamples; ++i)
    {
        const auto controls = nextSampleControls (block);
        if (dualMonoLink.advance())
            relinkChannels (stereo);

        float x[2] {};
        const auto driveRuns = controls.drive > activeThreshold;
        for (int ch = 0; ch < numChannels; ++ch)
            x[ch] = wet[ch][i] * controls.inputGain * (driveRuns ? inputDrift[ch] : 1.0f);

        for (int ch = 0; ch < numChannels; ++ch)
            x[ch] = inputStage.process (ch, x[ch], controls.drive, controls.transformer);

        const auto thresholdDb = controls.thresholdDb + block.thresholdOffsetDb;
        const auto releaseMs = envelope.nextReleaseMs (controls.releaseMs, block.releaseDrift);
        DetectorReading readings[2];
        detect<stereo> (x, controls, block, thresholdDb, readings);
        followEnvelope<stereo> (readings, controls, block, thresholdDb, releaseMs);
        const auto gains = computeGains<stereo> (controls, block, thresholdDb);
        statistics.record (readings, gains, block.autoRelease);

        float detailGains[2] { 1.0f, 1.0f };
        if (block.detailActive)
            detail.process (controls.detail,
                            { { envelope.envelope (0), envelope.envelope (1) },
                              { gains.decibels[0], gains.decibels[1] },
                              gains.rightComputed,
                              thresholdDb },
                            stereo, ! dualMonoLink.isDualMono(), detailGains);

        // The gain applied, with the detail stage's gain and the output-level drift.
        for (int ch = 0; ch < numChannels; ++ch)
            x[ch] *= gains.linear[ch] * detailGains[ch] * block.outputDrift;

        for (int ch = 0; ch < numChannels; ++ch)
            x[ch] = inputStage.softClip (x[ch], controls.drive, controls.transformer);

        const auto equaliserStep = characterEq.nextStep();
        for (int ch = 0; ch < numChannels; ++ch)
            wet[ch][i] = characterEq.process (ch, x[ch], equaliserStep);
    }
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

template <bool stereo>
void CompressorEngine::runFinalLoop (float* const* out, const BlockSettings& block, float (&peaks)[2]) noexcept
{
    constexpr int numChannels = stereo ? 2 : 1;
    const float* dry[2] { dryBuffer.getReadPointer (0), dryBuffer.getReadPointer (1) };
    auto& hpCutoff = smoothers.outputHpfCutoff;
    auto& lpCutoff = smoothers.outputLpfCutoff;
    const auto restingOutputGain = smoothers.outputGain.getCurrentValue();
    const auto lastSample = block.numSamples - 1;

    if (! hpCutoff.isSmoothing() && ! lpCutoff.isSmoothing())
        outputFilters.update (hpCutoff.getCurrentValue(), lpCutoff.getCurrentValue(), false);

    for (int i = 0; i < block.numSamples; ++i)
    {
        const auto mix = smoothers.mix.getNextValue();
        const auto bypass = smoothers.bypass.getNextValue();
        const auto wetShare = transition.next();

        const auto hpOn = smoothers.outputHpfOn.getNextValue();
        const auto lpOn = smoothers.outputLpfOn.getNextValue();

        if (hpCutoff.isSmoothing() || lpCutoff.isSmoothing())
        {
            const auto hp = nextIfMoving (hpCutoff);
            const auto lp = nextIfMoving (lpCutoff);
            if (outputFilters.refreshCounter == 0 || i == lastSample)
                outputFilters.update (hp, lp, false);
            outputFilters.refreshCounter = (outputFilters.refreshCounter + 1) & 31;
        }
        else
        {
            outputFilters.refreshCounter = 0;
        }

        const auto outputGain = block.outputGainMoving ? outputGains[(size_t) i] : restingOutputGain;
        const auto limiterStep = limiter.nextStep();

        for (int ch = 0; ch < numChannels; ++ch)
        {
            const auto drySample = dry[ch][i];
            const auto wetIn = block.v3On ? v3.process (ch, out[ch][i]) : out[ch][i];
            const auto wet = outputFilters.process (ch, wetIn, hpOn, lpOn);

            auto sample = Qelvar::dsp::crossfade (drySample, wet, wetShare * mix);
            sample *= outputGain;
            if (limiterStep.engaged)
                sample = limiter.process (ch, sample, limiterStep);
            sample = Qelvar::dsp::crossfade (drySample, sample, bypass);

            // Never let a fault of any stage reach the host.
            if (! std::isfinite (sample))
                sample = 0.0f;

            out[ch][i] = sample;
            peaks[ch] = juce::jmax (peaks[ch], std::abs (sample));
        }
    }
}

void CompressorEngine::resetNonFiniteStages() noexcept
{
    sidechain.resetIfNonFinite();
    envelope.resetIfNonFinite();
    outputFilters.resetIfNonFinite();
    limiter.resetIfNonFinite();
}
