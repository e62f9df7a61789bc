// Windows of several instances write and read the one clipboard at once: every read
// sees all five fields of one write, never a mix of two.

#include "processor/TOLVAudioProcessor.h"
#include "ui/StateClipboard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
constexpr int roundsPerThread = 3000;
constexpr size_t baselineSize = 21;

/** Every field of write number `n` says `n`, each in its own way. */
ClipboardContents contentsOfWrite (int n)
{
    ClipboardContents contents;
    contents.stateData.setSize ((size_t) (n % 97) + 1);
    contents.stateData.fillWith ((juce::uint8) n);
    contents.presetPath = "User/Write " + juce::String (n);
    contents.dirty = n % 2 == 1;
    contents.hasBaseline = n % 3 == 0;
    contents.baselineValues.assign (baselineSize, (float) n);
    return contents;
}

/** The write a read came from, or -1 when its fields do not all belong to one write. */
int writeOf (const ClipboardContents& read)
{
    const auto n = read.presetPath.fromFirstOccurrenceOf ("User/Write ", false, false).getIntValue();
    const auto expected = contentsOfWrite (n);
    const auto whole = read.presetPath == expected.presetPath && read.stateData == expected.stateData
                       && read.dirty == expected.dirty && read.hasBaseline == expected.hasBaseline
                       && read.baselineValues == expected.baselineValues;
    return whole ? n : -1;
}
} // namespace

TEST (StateClipboardRace, ReadsNeverSeeHalfAWrite)
{
    StateClipboard clipboard;
    writeClipboard (clipboard, contentsOfWrite (0));
    std::atomic<int> tornReads { 0 }, reads { 0 };

    std::vector<std::thread> threads;
    for (int writer = 0; writer < 2; ++writer)
        threads.emplace_back ([&clipboard, writer] {
            for (int round = 0; round < roundsPerThread; ++round)
                writeClipboard (clipboard, contentsOfWrite (2 * round + writer));
        });
    for (int reader = 0; reader < 2; ++reader)
        threads.emplace_back ([&] {
            for (int round = 0; round < roundsPerThread; ++round)
            {
                if (writeOf (readClipboard (clipboard)) < 0)
                    ++tornReads;
                ++reads;
            }
        });
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (reads.load(), 2 * roundsPerThread);
    EXPECT_EQ (tornReads.load(), 0);
}

TEST (StateClipboardRace, CopiesAndPastesOfTwoInstancesWhileAHostRestoresState)
{
    // A copy holds the clipboard's lock only while it stores what it read under the
    // processor's state lock; a paste reads the clipboard first: no order of the two
    // locks is ever reversed, whatever thread each call comes from.
    TOLVAudioProcessor first, second;
    StateClipboard clipboard;
    juce::MemoryBlock savedState;
    second.getStateInformation (savedState);

    std::thread host ([&] {
        for (int round = 0; round < 200; ++round)
            second.setStateInformation (savedState.getData(), (int) savedState.getSize());
    });
    std::thread otherWindow ([&] {
        for (int round = 0; round < 200; ++round)
            copySlotToClipboard (second, round % 2, clipboard);
    });

    int pastes = 0;
    for (int round = 0; round < 200; ++round)
    {
        ASSERT_TRUE (copySlotToClipboard (first, round % 2, clipboard));
        if (canPasteClipboard (second, clipboard) && pasteClipboardIntoSlot (second, 1 - round % 2, clipboard))
            ++pastes;
    }
    host.join();
    otherWindow.join();

    EXPECT_EQ (pastes, 200);
    EXPECT_TRUE (canPasteClipboard (first, clipboard));
}
