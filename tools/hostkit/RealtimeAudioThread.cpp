/*
 * Feeds a looped source to a plug-in in real time: each pass of the thread fills a block,
 * processes it, counts it and waits for the next deadline. The plug-in and the source are held by
 * reference and must outlive the thread.
 */
#include "hostkit/RealtimeAudioThread.h"

namespace hostkit
{
namespace
{
constexpr int stopTimeoutMs = 2000;
}

RealtimeAudioThread::RealtimeAudioThread (juce::AudioPluginInstance& p, const juce::AudioBuffer<float>& s,
                                          double sampleRate, int blockSize)
    : juce::Thread ("tolv-host audio"), plugin (p), source (s), blockMs (1000.0 * blockSize / sampleRate),
      block (juce::jmax (p.getTotalNumInputChannels(), p.getTotalNumOutputChannels(), s.getNumChannels()), blockSize)
{
    midi.ensureSize (256);
}

RealtimeAudioThread::~RealtimeAudioThread()
{
    // The thread uses the members, so it has to end before they are destroyed.
    stop();
}

void RealtimeAudioThread::start()
{
    startThread (juce::Thread::Priority::highest);
}

void RealtimeAudioThread::stop()
{
    // Wakes a waiting thread and gives it the timeout to leave `run`; after that JUCE ends it by
    // force.
    stopThread (stopTimeoutMs);
}

void RealtimeAudioThread::fillNextBlock()
{
    block.clear();
    const auto sourceLength = source.getNumSamples();

    // Wraps as often as needed: with a 700-frame source and 512-frame blocks, the second block
    // takes frames 512 to 699, then 0 to 323. An empty source leaves silence.
    for (int done = 0; done < block.getNumSamples() && sourceLength > 0;)
    {
        const auto length = juce::jmin (block.getNumSamples() - done, sourceLength - readPosition);
        for (int ch = 0; ch < source.getNumChannels(); ++ch)
            block.copyFrom (ch, done, source, ch, readPosition, length);

        done += length;
        readPosition = (readPosition + length) % sourceLength;
    }
}

void RealtimeAudioThread::run()
{
    // Deadlines on an absolute clock, so that late wake-ups do not add up.
    auto nextDeadline = juce::Time::getMillisecondCounterHiRes();

    while (! threadShouldExit())
    {
        fillNextBlock();
        midi.clear();
        plugin.processBlock (block, midi);
        numBlocks.fetch_add (1);

        nextDeadline += blockMs;
        const auto now = juce::Time::getMillisecondCounterHiRes();
        // wait, unlike a plain sleep, is cut short when the thread is asked to stop.
        if (nextDeadline > now)
            wait ((int) (nextDeadline - now));
        else
            nextDeadline = now; // fell behind: carry on from here rather than racing to catch up
    }
}
} // namespace hostkit
