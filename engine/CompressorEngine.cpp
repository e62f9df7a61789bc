/*
 * Prepares the stages of the signal path and drives each host block through them in a fixed order:
 * parameters, dry copy, compressor, output gain, automatic gain, v3 stage and output end. The
 * scratch buffers hold `maxBlock` samples, so longer calls are cut into pieces that fit. Gain
 * reduction travels from the compressor to the automatic gain through `reductionTracks`. Until
 * `prepare` has succeeded, `process` returns silence.
 */
#include "engine/CompressorEngine.h"

#include "engine/GainConversions.h"
#include "engine/SignalGuards.h"

namespace
{
constexpr int smallestMaxBlock = 8192;
constexpr int largestMaxBlock = 16384;
} // namespace

CompressorEngine::CompressorEngine (juce::AudioProcessorValueTreeState& parameterState)
{
    bindings.bind (parameterState);
}

juce::String CompressorEngine::getAutoGainDebugText() const
{
    return automaticGain.getDebugText();
}

//==============================================================================
void CompressorEngine::prepare (double newSampleRate, int maximumBlockSize)
{
    // The negated comparison also refuses a NaN rate. The zeros stored here make `process` output
    // silence and `snapToParameters` return at once.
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
    // Has to precede the stages below, which take their release time, cutoffs and equaliser
    // settings from the smoothers' current values.
    jumpToParameters (values);

    envelope.prepare (sampleRate, smoothers.release.getCurrentValue());
    // The memo compares its input alone, so an unchanged input would otherwise return a
    // coefficient computed for the previous sample rate.
    attackMemo.clear();
    detail.prepare (sampleRate, smoothers.release.getCurrentValue());
    characterEq.prepare (sampleRate, smoothedCharacterSettings());

    // A host that announces 512 samples still gets room for 8192; one that announces 20000 gets
    // 16384, and `process` splits the rest.
    maxBlock = juce::jlimit (smallestMaxBlock, largestMaxBlock, maximumBlockSize);

    outputFilters.prepare (sampleRate, maxBlock, smoothers.outputHpfCutoff.getCurrentValue(),
                           smoothers.outputLpfCutoff.getCurrentValue());

    sidechain.prepare (sampleRate, smoothers.sidechainHpfFrequency.getCurrentValue(), values.compressorType);
    inputStage.prepare (sampleRate, values.compressorType);
    rememberedType = values.compressorType;

    limiter.prepare (sampleRate, values.limiterMode);
    controlPeriods.prepare (sampleRate);

    // Old contents need not survive and memory that is large enough is kept; the samples are
    // undefined after this, hence the clear.
    dryBuffer.setSize (2, maxBlock, false, false, true);
    dryBuffer.clear();
    outputGains.resize ((size_t) maxBlock);
    for (auto& track : reductionTracks)
        track.resize ((size_t) maxBlock);

    automaticGain.prepare (sampleRate, values.autoGainOn);
    rememberedAutoRelease = values.autoRelease;
}

// Unlike `prepare`, this resizes no buffer of the engine. The smoothers jump first here too, so
// that the equaliser and filters load the new values rather than those of an unfinished ramp.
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

    // Drops only what was gathered under the previous settings; the envelope itself continues, so
    // the gain does not start over.
    envelope.clearStatistics();
    controlPeriods.restart();
    automaticGain.reset (values.autoGainOn);
    rememberedAutoRelease = values.autoRelease;
}

//==============================================================================
void CompressorEngine::process (juce::AudioBuffer<float>& buffer)
{
    const juce::ScopedNoDenormals noDenormals;

    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();

    // An unprepared engine silences the buffer instead of passing the input through.
    if (! (sampleRate > 0.0) || maxBlock < 1 || numChannels == 0 || numSamples == 0)
    {
        buffer.clear();
        return;
    }

    if (numChannels > 2 && ! buffer.hasBeenCleared())
        for (int ch = 2; ch < numChannels; ++ch)
            buffer.clear (ch, 0, numSamples);

    const auto engineChannels = juce::jmin (numChannels, 2);

    // More than two channels also take this path, because the sub-block is what narrows the view
    // to the first two. With `maxBlock` at 8192, a call of 20000 samples runs as 8192, 8192 and
    // 3616.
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
    // A second channel without memory makes the call mono.
    const auto stereo = buffer.getNumChannels() >= 2 && channels[1] != nullptr;

    // Runs first, as every later pass reads its result; a split call reads the parameters again
    // for each sub-block.
    auto block = runParameterPass (numSamples, stereo);

    auto statistics = statisticsFor (block);
    // Decided before the main loop, since deferred frames run one stretch behind it, and before
    // the dry copy, which depends on the answer.
    const auto defers = deferOutputEnd (block);
    // The deferred output end is all wet: it reads no dry input.
    copyDryInput (channels, stereo ? 2 : 1, numSamples, ! defers);
    runCompressor (channels, block, statistics);

    // Takes the block by non-const reference and may change it, so it stays ahead of the passes
    // that read the block below.
    advanceOutputGain (block);
    // The same memory the compressor filled through `statistics.reductionDb`, so this is valid
    // only after `runCompressor`.
    const AutomaticGain::ReductionTracks reduction { { reductionTracks[0].data(), reductionTracks[1].data(),
                                                       reductionTracks[2].data() } };
    if (defers)
        runAutomaticGainTakingWaitingFrames (channels, block, reduction);
    else
        automaticGain.process (channels, stereo, numSamples, autoGainSettingsFor (block), reduction);
    runV3Stage (channels, block);

    float peaks[2] { 0.0f, 0.0f };
    if (defers)
        finishDeferredOutputEnd (peaks);
    else
        runFinalLoop (channels, block, peaks);
    resetNonFiniteStages();
    publishMeters (peaks, statistics, stereo);
}

void CompressorEngine::runAutomaticGainTakingWaitingFrames (float* const* channels, const BlockSettings& block,
                                                            const AutomaticGain::ReductionTracks& reduction) noexcept
{
    // The automatic gain leaves the audio alone here (the output end would not have
    // been deferred otherwise): only its sums run, and beside every fourth of their
    // additions one of the last stretch's waiting frames, whose filter recurrence is
    // far longer than a sum's step.
    auto frames = deferredEnd.open();
    // Frame 0 is offered at sample 3, frame 1 at sample 7. A call of 512 samples thus offers
    // frames 0 to 127, and `takeFrom` goes on at 128. The stereo argument is false because only
    // mono calls defer.
    automaticGain.process (channels, false, block.numSamples, autoGainSettingsFor (block), reduction, [&frames] (int i) {
        if ((i & 3) == 3)
            frames.takeIfWaiting (i >> 2);
    });
    frames.takeFrom (block.numSamples / 4);
    deferredEnd.close (frames);
}

// Recording starts at position 0 and writes one entry per sample, which fits because a sub-block
// never exceeds `maxBlock`. With program-dependent release off, the pointer stays null and
// `record` skips the learning.
CompressorEngine::BlockStatistics CompressorEngine::statisticsFor (const BlockSettings& block) noexcept
{
    BlockStatistics statistics;
    for (int k = 0; k < 3; ++k)
        statistics.reductionDb[k] = reductionTracks[k].data();
    if (block.autoRelease)
        statistics.autoRelease = &envelope.periodStatistics();
    return statistics;
}

// The minimum gains start at 0 and can only fall, so gains of -3, -7 and -5 dB publish -7. In mono
// the right meters repeat the left.
void CompressorEngine::publishMeters (const float (&peaks)[2], const BlockStatistics& statistics, bool stereo) noexcept
{
    const auto leftDb = Qelvar::dsp::peakToMeterDecibels (peaks[0]);
    const auto rightDb = stereo ? Qelvar::dsp::peakToMeterDecibels (peaks[1]) : leftDb;
    const auto reductionLeft = statistics.minimumGainDb[0];
    const auto reductionRight = stereo ? statistics.minimumGainDb[1] : reductionLeft;
    meters.publish (leftDb, rightDb, reductionLeft, reductionRight);
}

void CompressorEngine::copyDryInput (float* const* channels, int numChannels, int numSamples, bool keepsDry) noexcept
{
    // A mono call's output end reads the left dry channel alone.
    for (int ch = 0; ch < numChannels; ++ch)
        Qelvar::dsp::sanitiseAndCopy (channels[ch], keepsDry ? dryBuffer.getWritePointer (ch) : nullptr, numSamples);
}

// Recursive stages feed their state back, so one NaN or infinity would persist into all later
// calls. Checking after the audio passes limits it to the current sub-block.
void CompressorEngine::resetNonFiniteStages() noexcept
{
    sidechain.resetIfNonFinite();
    envelope.resetIfNonFinite();
    outputFilters.resetIfNonFinite();
    limiter.resetIfNonFinite();
}
