/*
 * Runs one processor from three threads at once for about 1.5 seconds: one automates and renders,
 * one saves and restores state, and the test's own thread issues slot commands and pumps messages.
 * Both helper threads are then joined, and the state left behind is checked by reading its two
 * slots and by loading it into a second processor. The interleaving differs from run to run, so
 * the checks ask for a consistent end state, not for particular values.
 */
#include "processor/TOLVAudioProcessor.h"
#include "rig/MessagePump.h"
#include "support/StateDocuments.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

/** Runs `work` over and over on its own thread until told to stop. */
class RepeatingThread
{
public:
    template <typename Work>
    explicit RepeatingThread (Work work)
        : thread ([this, work]() mutable {
              for (int round = 0; ! stopRequested.load(); ++round)
              {
                  // A stop request is only seen between rounds, so a round that has begun always
                  // finishes and is counted.
                  work (round);
                  rounds.store (round + 1);
              }
          })
    {
    }

    ~RepeatingThread() { stop(); }

    void stop()
    {
        stopRequested.store (true);
        // The destructor calls stop again after an explicit stop; a thread already joined is
        // skipped.
        if (thread.joinable())
            thread.join();
    }

    int completedRounds() const { return rounds.load(); }

private:
    std::atomic<bool> stopRequested { false };
    std::atomic<int> rounds { 0 };
    // Declared last because members are initialised in order: the thread starts running at once
    // and uses both atomics.
    std::thread thread;
};

/** The host's audio thread: automates every parameter and processes a block. */
void automateAndProcess (TOLVAudioProcessor& processor, juce::Random& random, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    const auto& parameters = processor.getParameters();
    // Four random picks a block, possibly the same parameter twice; it is the many blocks that
    // spread the changes over the list.
    for (int i = 0; i < 4; ++i)
        parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int s = 0; s < buffer.getNumSamples(); ++s)
            buffer.setSample (ch, s, random.nextFloat() - 0.5f);
    processor.processBlock (buffer, midi);
}

/** The editor's slot commands on the message thread. */
void operateSlots (TOLVAudioProcessor& processor, int round)
{
    switch (round % 7)
    {
        case 0: processor.switchToSlotB(); break;
        case 1: processor.copySlot (1, 0); break;
        case 2: processor.switchToSlotA(); break;
        // As 7 is odd, successive passes alternate the slot: round 3 resets slot 1, round 10 slot
        // 0.
        case 3: processor.resetSlotToDefault (round % 2); break;
        case 4: processor.ensureSlotBase (processor.getActiveSlot()); break;
        case 5:
        {
            juce::MemoryBlock block;
            if (processor.exportSlotState (0, block))
                processor.loadSlotState (1, block);
            break;
        }
        default: processor.copySlot (0, 1); break;
    }
}
} // namespace

TEST (StateRace, AutomationSlotCommandsAndStateCallsRunTogether)
{
    TOLVAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    processor.ensureSlotBase (0);

    juce::MemoryBlock firstState;
    processor.getStateInformation (firstState);

    // The random generator and the buffer live inside the closure, so only the audio thread
    // touches them.
    RepeatingThread audio ([&processor, random = juce::Random (1), buffer = juce::AudioBuffer<float> (2, blockSize)] (int) mutable {
        automateAndProcess (processor, random, buffer);
    });

    RepeatingThread host ([&processor, &firstState] (int round) {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        // Rounds 0, 3, 6 and so on go back to the state from before the threads started; the
        // others restore what was saved a moment ago, which the other threads may have changed
        // since.
        const auto& toRestore = round % 3 == 0 ? firstState : state;
        processor.setStateInformation (toRestore.getData(), (int) toRestore.getSize());
    });

    const auto end = juce::Time::getMillisecondCounter() + 1500;
    int slotRounds = 0;
    while (juce::Time::getMillisecondCounter() < end)
    {
        operateSlots (processor, slotRounds++);
        pumpMessages (2); // the pollers and timers
    }

    // Both threads must be finished before the final save, or the processor could change between
    // that save and the comparison below.
    audio.stop();
    host.stop();

    EXPECT_GT (audio.completedRounds(), 0);
    EXPECT_GT (host.completedRounds(), 0);
    EXPECT_GT (slotRounds, 0);

    // The instance is still whole: what it saves reads back as two valid slots.
    juce::MemoryBlock finalState;
    processor.getStateInformation (finalState);
    const auto document = StateDocuments::documentOf (finalState);
    ASSERT_NE (document, nullptr);
    for (auto* letter : { "A", "B" })
        EXPECT_TRUE (StateDocuments::slotTreeOf (*document, letter).hasType ("PARAMETERS_TOLV")) << letter;

    TOLVAudioProcessor restored;
    restored.setStateInformation (finalState.getData(), (int) finalState.getSize());
    // Values are compared as the text shown to the user, so differences too small to show there do
    // not count.
    for (int i = 0; i < processor.getParameters().size(); ++i)
        EXPECT_EQ (restored.getParameters()[i]->getCurrentValueAsText(),
                   processor.getParameters()[i]->getCurrentValueAsText()) << i;
}
