/*
 * Follows a processor through the calls a host makes: construction, prepareToPlay, blocks of
 * audio, releaseResources. Audio comes out only between prepare and release; outside that span, or
 * with an unsuitable channel count, the block is cleared. Other tests look at state that outlives
 * a block, namely a pending snap request, the meters with their reset counter, and the floating
 * point mode of the calling thread. The helpers feed a fixed signal that is nowhere zero, so that
 * silence in the output can only come from the processor.
 */
#include "parameters/ParameterIds.h"
#include "processor/TOLVAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <xmmintrin.h>

namespace
{
// Repeats a ramp from 0.25 to 0.349 every 100 samples. Each call starts it again, so consecutive
// blocks have a step in the signal between them.
juce::AudioBuffer<float> filledBuffer (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, 0.25f + 0.001f * (float) (i % 100));
    return buffer;
}

// With no channels or no samples the result is 0.
float largestAbsoluteSample (const juce::AudioBuffer<float>& buffer)
{
    float largest = 0.0f;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        largest = juce::jmax (largest, buffer.getMagnitude (ch, 0, buffer.getNumSamples()));
    return largest;
}

void process (TOLVAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}
} // namespace

TEST (ProcessorLifecycle, AnswersTheHostsPlainQuestions)
{
    TOLVAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "TOLV");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    // Adding or removing a parameter changes this count, so such a change has to be made here as
    // well.
    EXPECT_EQ (processor.getParameters().size(), 22);
    EXPECT_FALSE (processor.isV3Enabled());
}

TEST (ProcessorLifecycle, MarksItsParameterTree)
{
    TOLVAudioProcessor processor;
    const auto& state = processor.parameterState.state;
    EXPECT_EQ (state.getType().toString(), "PARAMETERS_TOLV");
    // The type is checked apart from the value because a juce::var converts freely: the text "1"
    // would also pass the cast to int.
    EXPECT_TRUE (state.getProperty ("filterOffSentinelsVersion").isInt());
    EXPECT_EQ ((int) state.getProperty ("filterOffSentinelsVersion"), 1);
    EXPECT_TRUE (state.getProperty ("isStateA").isBool());
    EXPECT_TRUE ((bool) state.getProperty ("isStateA"));
}

TEST (ProcessorLifecycle, ClearsBlocksBeforePrepareAndAfterRelease)
{
    TOLVAudioProcessor processor;
    // Exact zero is expected, not just a low level: an unprepared processor must not pass its
    // input through.
    auto before = filledBuffer (2, 256);
    process (processor, before);
    EXPECT_EQ (largestAbsoluteSample (before), 0.0f);

    processor.prepareToPlay (48000.0, 256);
    auto prepared = filledBuffer (2, 256);
    process (processor, prepared);
    EXPECT_GT (largestAbsoluteSample (prepared), 0.0f);

    processor.releaseResources();
    auto after = filledBuffer (2, 256);
    process (processor, after);
    EXPECT_EQ (largestAbsoluteSample (after), 0.0f);
}

TEST (ProcessorLifecycle, ClearsBuffersWithoutOneOrTwoChannels)
{
    TOLVAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    // The processor is prepared, so the silence here is due to the channel count alone.
    auto three = filledBuffer (3, 64);
    process (processor, three);
    EXPECT_EQ (largestAbsoluteSample (three), 0.0f);

    // There is no sample to inspect with zero channels; the call only has to return normally.
    juce::AudioBuffer<float> none (0, 64);
    process (processor, none);
}

namespace
{
// Takes the value in the parameter's own unit and notifies listeners like a change from the host.
// The id has to exist, as the pointer is used unchecked.
void setParameter (TOLVAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.parameterState.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

/** What happens to a snap request between its asking and the next block with samples. */
enum class BeforeTheChange
{
    nothing,
    anEmptyBlock,
    aPrepare
};

/** The first sample after the output gain drops by 24 dB, relative to the last
    sample before it: about 1 while the gain glides, near 0.06 (the compressor moves it) once it jumps. */
float firstSampleAfterAGainDropWithASnapRequest (BeforeTheChange step)
{
    TOLVAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> warmUp;
    // Twenty blocks are 5120 samples, about 107 ms at 48 kHz, which gives the compressor and the
    // gain time to settle before the reference sample is taken.
    for (int i = 0; i < 20; ++i)
    {
        warmUp = filledBuffer (2, 256);
        process (processor, warmUp);
    }
    const auto before = std::abs (warmUp.getSample (0, 255));

    processor.requestEngineSnap();
    if (step == BeforeTheChange::anEmptyBlock)
    {
        juce::AudioBuffer<float> empty (2, 0);
        process (processor, empty);
    }
    else if (step == BeforeTheChange::aPrepare)
    {
        processor.prepareToPlay (48000.0, 256);
    }

    // The gain changes only after the step, so an empty block or a prepare still sees the old
    // gain, and the next block with samples is the first to meet the new one.
    setParameter (processor, ParameterIds::outputGain, -24.0f);
    auto after = filledBuffer (2, 256);
    process (processor, after);
    return std::abs (after.getSample (0, 0)) / before;
}
} // namespace

TEST (ProcessorLifecycle, ASnapRequestWaitsForABlockWithSamplesAndPrepareDropsIt)
{
    struct Case
    {
        const char* name;
        BeforeTheChange step;
        bool jumps;
    };
    for (const auto& c : { Case { "nothing", BeforeTheChange::nothing, true },
                           Case { "an empty block", BeforeTheChange::anEmptyBlock, true },
                           Case { "a prepare", BeforeTheChange::aPrepare, false } })
    {
        SCOPED_TRACE (c.name);
        // The input itself falls from 0.305 at sample 255 to 0.25 at sample 0, a ratio of about
        // 0.82, and 24 dB is a factor of about 0.063. The limits 0.25 and 0.5 leave room on both
        // sides for what the compressor adds.
        const auto ratio = firstSampleAfterAGainDropWithASnapRequest (c.step);
        if (c.jumps)
            EXPECT_LT (ratio, 0.25f);
        else
            EXPECT_GT (ratio, 0.5f);
    }
}

TEST (ProcessorLifecycle, ReleaseResetsTheMetersAndAdvancesTheirCounter)
{
    TOLVAudioProcessor processor;
    // The quietest input sample, 0.25, is about -12 dB, far above this threshold, so the gain
    // reduction meter is certain to move.
    setParameter (processor, ParameterIds::threshold, -40.0f);
    processor.prepareToPlay (48000.0, 256);
    for (int i = 0; i < 20; ++i)
    {
        auto buffer = filledBuffer (2, 256);
        process (processor, buffer);
    }
    for (const int channel : { 0, 1 })
    {
        EXPECT_GT (processor.getOutputLevelDb (channel), -60.0f) << channel;
        EXPECT_LT (processor.getGainReductionDb (channel), -1.0f) << channel;
    }

    // The counter is compared with its earlier value, not with a fixed number, because preparing
    // may already have advanced it.
    const auto countBefore = processor.getMeterResetCount();
    processor.releaseResources();
    EXPECT_EQ (processor.getMeterResetCount(), countBefore + 1);
    for (const int channel : { 0, 1 })
    {
        EXPECT_EQ (processor.getOutputLevelDb (channel), -100.0f) << channel;
        EXPECT_EQ (processor.getGainReductionDb (channel), 0.0f) << channel;
    }
}

TEST (ProcessorLifecycle, RestoresTheFloatingPointModeAfterEachBlock)
{
    TOLVAudioProcessor processor;
    processor.prepareToPlay (48000.0, 64);
    // The whole SSE control and status register is compared, so a flush-to-zero or rounding
    // setting left behind by the block would show. It is read after prepareToPlay to cover
    // processBlock alone.
    const auto modeBefore = _mm_getcsr();
    auto buffer = filledBuffer (2, 64);
    process (processor, buffer);
    EXPECT_EQ (_mm_getcsr(), modeBefore);
}

TEST (ProcessorLifecycle, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    TOLVAudioProcessor processor;
    // Builds a layout with one input and one output bus. Equal sides are not enough on their own,
    // as the 5.1 case shows.
    const auto supports = [&processor] (juce::AudioChannelSet in, juce::AudioChannelSet out) {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        return processor.checkBusesLayoutSupported (layout);
    };
    using Set = juce::AudioChannelSet;
    EXPECT_TRUE (supports (Set::mono(), Set::mono()));
    EXPECT_TRUE (supports (Set::stereo(), Set::stereo()));
    EXPECT_FALSE (supports (Set::stereo(), Set::mono()));
    EXPECT_FALSE (supports (Set::mono(), Set::stereo()));
    EXPECT_FALSE (supports (Set::create5point1(), Set::create5point1()));
}
