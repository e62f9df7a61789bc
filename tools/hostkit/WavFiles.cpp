/*
 * Loads a whole WAV file into a float buffer and saves one back, reporting failures through a text
 * message. Both functions pass a stream to a JUCE format object, and the stream's owner changes at
 * a different moment in each. The message is written only on failure, so callers must go by the
 * return value.
 */
#include "hostkit/WavFiles.h"

namespace hostkit
{
std::optional<LoadedAudio> readWav (const juce::File& file, juce::String& error)
{
    juce::WavAudioFormat format;
    auto stream = file.createInputStream();
    if (stream == nullptr)
    {
        error = "cannot read " + file.getFullPathName();
        return std::nullopt;
    }

    // With `true` the stream is deleted even if no reader can be made, so it can be released up
    // front.
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (stream.release(), true));
    // Buffer sizes are ints, so a longer file is refused before the casts below could overflow.
    if (reader == nullptr || reader->numChannels < 1 || reader->lengthInSamples > std::numeric_limits<int>::max())
    {
        error = "not a readable WAV file: " + file.getFullPathName();
        return std::nullopt;
    }

    LoadedAudio loaded;
    loaded.sampleRate = reader->sampleRate;
    loaded.audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&loaded.audio, 0, (int) reader->lengthInSamples, 0, true, true);
    return loaded;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, juce::String& error)
{
    // An output stream opened on an existing file appends to it, so the old file has to go first.
    file.deleteFile();
    auto stream = file.createOutputStream();
    if (stream == nullptr)
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat format;
    // The writer takes the stream over only on success; until then the unique_ptr must keep it.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), 32, {}, 0));
    if (writer == nullptr)
    {
        error = "cannot write WAV to " + file.getFullPathName();
        return false;
    }
    stream.release(); // now owned by the writer

    if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
    {
        error = "write failed: " + file.getFullPathName();
        return false;
    }
    return true;
}
} // namespace hostkit
