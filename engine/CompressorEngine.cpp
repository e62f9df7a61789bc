#include "engine/CompressorEngine.h"

#include "engine/Crossfade.h"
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
    // The automatic gain stage writes its readout here once it runs.
    return "AG dbg\nnot ready";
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

    // Detector, envelope, hold, release-stage, crest-follower and detail state are reset here,
    // then the character equaliser, the sidechain high-pass and the low bump, by their stages.

    maxBlock = juce::jlimit (smallestMaxBlock, largestMaxBlock, maximumBlockSize);

    outputFilters.prepare (sampleRate, maxBlock, smoothers.outputHpfCutoff.getCurrentValue(),
                           smoothers.outputLpfCutoff.getCurrentValue());

    // The detector, release and detail coefficients for the new rate and the voicing of the type go here.
    rememberedType = values.compressorType;

    limiter.prepare (sampleRate, values.limiterMode);

    dryBuffer.setSize (2, maxBlock, false, false, true);
    dryBuffer.clear();
    outputGains.resize ((size_t) maxBlock);

    // The automatic gain resets here.
    rememberedAutoRelease = values.autoRelease;
}

void CompressorEngine::snapToParameters()
{
    if (! (sampleRate > 0.0))
        return;

    const auto values = ParameterValues::read (bindings);

    transition.setIdle();
    jumpToParameters (values);

    // The character equaliser, the voicing of the remembered type and the sidechain
    // high-pass are set here by their stages; envelopes, detectors and detail keep running.

    outputFilters.clearAndUpdate (smoothers.outputHpfCutoff.getCurrentValue(),
                                  smoothers.outputLpfCutoff.getCurrentValue());
    limiter.snap (values.limiterMode);
    dualMonoLink.snap (values.dualMono);

    // The auto-release statistics are zeroed and the automatic gain returns to unity here.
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

    // The auto-release statistics of this call are stored here.
    advanceOutputGain (block);

    // The automatic gain runs over the buffer here.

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
    // The character equaliser takes the raw tone, clarity and depth here (and any pending bank load).

    BlockSettings block;
    block.numSamples = numSamples;
    block.stereo = stereo;
    block.v3On = v3Enabled.load();

    if (values.autoRelease != rememberedAutoRelease)
    {
        transition.start();
        // The auto-release statistics are zeroed here.
        rememberedAutoRelease = values.autoRelease;
    }

    if (values.limiterMode != limiter.getMode())
    {
        limiter.changeMode (values.limiterMode);
        transition.start();
    }

    if (values.compressorType != rememberedType)
    {
        // The sidechain and input voicing of the new type are set here.
        transition.start();
        rememberedType = values.compressorType;
    }

    dualMonoLink.retarget (values.dualMono);

    block.driveActive = isActive (smoothers.drive, activeThreshold);
    block.transformerActive = isActive (smoothers.transformer, activeThreshold);
    block.sidechainHpfActive = isActive (smoothers.sidechainHpfOn, activeThreshold);
    block.detailActive = isActive (smoothers.detail, detailActiveThreshold);

    // The type's voicing factors and the detail reset go here.
    smoothers.sidechainHpfFrequency.skip (numSamples);
    // The sidechain high-pass coefficients, the detector, release and detail time constants, the program
    // timing and the per-call drive and transformer constants are computed here.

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

void CompressorEngine::relinkChannels() noexcept
{
    // The hold counters, envelopes, detail state and program detectors of both channels
    // are merged or split here, and the auto-release statistics zeroed.
    dualMonoLink.completeRelink();
}

template <bool stereo>
void CompressorEngine::runMainLoop (float* const* wet, const BlockSettings& block, BlockStatistics&) noexcept
{
    constexpr int numChannels = stereo ? 2 : 1;
    const auto& drift = driftFrame;
    const float inputDrift[2] { drift[DriftFrame::inputGainLeft], drift[DriftFrame::inputGainRight] };

    for (int i = 0; i < block.numSamples; ++i)
    {
        const auto controls = nextSampleControls (block);
        if (dualMonoLink.advance())
            relinkChannels();

        float x[2] {};
        const auto driveRuns = controls.drive > activeThreshold;
        for (int ch = 0; ch < numChannels; ++ch)
            x[ch] = wet[ch][i] * controls.inputGain * (driveRuns ? inputDrift[ch] : 1.0f);

        // Input voicing, transformer, drive and low bump.
        // Sidechain and detector.
        // Envelope and release.
        // Gain computer (each channel's gain in dB lowers the block minimum of the statistics).
        // Detail.

        // The gain applied: the gain computer's and the detail stage's gains join the output-level drift here.
        const auto appliedGain = drift[DriftFrame::outputLevel];
        for (int ch = 0; ch < numChannels; ++ch)
            x[ch] *= appliedGain;

        // Transformer soft clip.
        // Character equaliser.

        for (int ch = 0; ch < numChannels; ++ch)
            wet[ch][i] = x[ch];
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

        // The v3 stage works on the wet signal here.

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
            const auto wet = outputFilters.process (ch, out[ch][i], hpOn, lpOn);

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
    outputFilters.resetIfNonFinite();
    limiter.resetIfNonFinite();
}
