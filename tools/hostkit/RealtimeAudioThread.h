#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace hostkit
{
/** Plays `source` through a prepared plug-in, over and over, one block at a time at
    the pace of real audio, on a thread of its own, as a host's audio device would
    while the plug-in's window is open. Nothing is allocated once it runs. */
class RealtimeAudioThread : private juce::Thread
{
public:
    RealtimeAudioThread (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& source, double sampleRate,
                         int blockSize);
    ~RealtimeAudioThread() override;

    void start();
    void stop();

    /** Blocks processed since start, readable from any thread. */
    juce::int64 blocksProcessed() const noexcept { return numBlocks.load(); }

    RealtimeAudioThread (const RealtimeAudioThread&) = delete;
    RealtimeAudioThread& operator= (const RealtimeAudioThread&) = delete;

private:
    void run() override;
    void fillNextBlock();

    juce::AudioPluginInstance& plugin;
    const juce::AudioBuffer<float>& source;
    const double blockMs;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
    int readPosition = 0;
    std::atomic<juce::int64> numBlocks { 0 };
};
} // namespace hostkit
