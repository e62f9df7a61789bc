/*
 * Runs engine blocks, whole processor blocks and parameter changes inside an open allocation count
 * and requires that count to stay at zero. Rigs, buffers and trace strings are built before the
 * count opens, because their own allocations would otherwise fail the test. The first test asks
 * for a nonzero count from a known allocation, so that the zeros demanded by the others mean
 * something.
 */
#include "alloc/AllocationCounter.h"
#include "editor/TOLVAudioProcessorEditor.h"
#include "parameters/ParameterIds.h"
#include "rig/EngineSettings.h"
#include "rig/EngineSignals.h"

#include <gtest/gtest.h>

namespace id = ParameterIds;
namespace sig = engineSignals;

namespace
{
// The rigs are prepared for 512 samples, so 4096 and above also check blocks larger than
// announced.
const int blockSizes[] = { 1, 7, 64, 512, 4096, 16384, 20000 };

// Applied before prepare. movingSettings later gives each of these ten ids a different value.
const EngineSettings busySettings {
    { id::outputHpf, 80.0f }, { id::outputLpf, 12000.0f }, { id::outputGain, 3.0f }, { id::mix, 0.7f },
    { id::safeMode, 2.0f },   { id::drive, 0.4f },         { id::dualMono, 1.0f },
    { id::autoGainOn, 1.0f }, { id::detail, 3.0f },        { id::clarity, 4.0f },
};

/** Changes that start every ramp, transition and relink of the engine. */
const EngineSettings movingSettings {
    { id::outputHpf, 300.0f }, { id::outputLpf, 5000.0f }, { id::outputGain, -6.0f }, { id::mix, 0.3f },
    { id::safeMode, 1.0f },    { id::drive, 0.9f },        { id::dualMono, 0.0f },     { id::mode, 2.0f },
    { id::autoRelease, 1.0f }, { id::bypassOn, 1.0f },     { id::scHpf, 100.0f },      { id::detail, 5.0f },
    { id::depth, 6.0f },       { id::inputGain, 6.0f },    { id::tilt, -5.0f },        { id::clarity, -3.0f },
    { id::autoGainOn, 0.0f },
};

// The caller's lambda becomes a std::function before this body runs, so storage for its captures
// is not counted.
std::size_t allocationsDuring (const std::function<void()>& work)
{
    allocationCounter::startCounting();
    work();
    return allocationCounter::stopCounting();
}
} // namespace

TEST (RealTimeSafety, TheCounterSeesAllocations)
{
    EXPECT_GT (allocationsDuring ([] { delete new std::vector<float> (16); }), 0u);
}

TEST (RealTimeSafety, ProcessAndSnapAllocateNothing)
{
    for (const auto blockSize : blockSizes)
        for (const auto channels : { 1, 2, 3 })
        {
            SCOPED_TRACE ("block " + juce::String (blockSize) + ", " + juce::String (channels) + " channel(s)");
            EngineRig rig (48000.0, 512);
            applySettings (rig, busySettings);
            rig.prepare (48000.0, 512);
            auto audio = sig::noise (channels, blockSize, 0.9f);

            EXPECT_EQ (allocationsDuring ([&] {
                           rig.engine->process (audio);
                           rig.engine->snapToParameters();
                           rig.engine->process (audio);
                       }),
                       0u);

            // The new values are set outside the count; what the engine does in response to them
            // happens in the three counted blocks.
            applySettings (rig, movingSettings);
            rig.engine->v3Enabled.store (true);
            EXPECT_EQ (allocationsDuring ([&] {
                           for (int i = 0; i < 3; ++i)
                               rig.engine->process (audio);
                       }),
                       0u);
        }
}

TEST (RealTimeSafety, TheProcessorsBlockAllocatesNothing)
{
    TOLVAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    juce::MidiBuffer midi;

    for (const auto blockSize : blockSizes)
    {
        SCOPED_TRACE ("block " + juce::String (blockSize));
        auto audio = sig::noise (2, blockSize, 0.9f);
        // Requested anew for each size, before the count opens, so that whatever the following
        // blocks do about it is counted.
        processor.requestEngineSnap();
        EXPECT_EQ (allocationsDuring ([&] {
                       processor.processBlock (audio, midi);
                       processor.processBlock (audio, midi);
                   }),
                   0u);
    }
}

TEST (RealTimeSafety, TheWindowsParameterListenerAllocatesNothing)
{
    TOLVAudioProcessor processor;
    // Declared after the processor and so destroyed before it, as JUCE requires of an editor.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (dynamic_cast<TOLVAudioProcessorEditor*> (editor.get()), nullptr);

    // Host automation reaches the processor's and the window's listeners on the calling
    // thread (the audio thread, in a host): every listened parameter, each id branch.
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        SCOPED_TRACE (ranged->getParameterID());
        const auto start = ranged->getValue();
        EXPECT_EQ (allocationsDuring ([&] {
                       // The target is the end farther from the start, so the value moves by at
                       // least half its range: 0.55 goes to 0, 0.3 goes to 1. The second call
                       // restores it, which leaves the next parameter an unchanged setup.
                       ranged->setValueNotifyingHost (start > 0.5f ? 0.0f : 1.0f);
                       ranged->setValueNotifyingHost (start);
                   }),
                   0u);
    }
}
