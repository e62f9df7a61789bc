/*
 * Turns audio renders into reference files and measures how far a later render departs from them.
 * A stored render holds a hash over all its samples plus every `step`-th sample of each channel.
 * The hash reveals a change anywhere, while the kept samples tell where and how large it is.
 * Positions are not stored, so storing, reading and comparing must use the same step. The writer
 * and the reader must also agree on the order of the fields.
 */
#include "rig/GoldenReference.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace golden
{
namespace
{
constexpr char magic[8] { 'T', 'O', 'L', 'V', 'G', 'O', 'L', 'D' };
constexpr int formatVersion = 1;
constexpr int largestStep = 1000;
constexpr int largestFrameCount = 10'000'000;

// Rounds up because frame 0 is kept too: 10 frames at step 4 keep frames 0, 4 and 8, and (10 + 3)
// / 4 is 3. It must match the loop in `storeRender`, or the reader loses its place.
int storedFrames (int numFrames, int step) noexcept { return (numFrames + step - 1) / step; }

std::uint32_t bitsOf (float x) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

/** The difference of two samples; infinite when only one of them is a number. */
float differenceOf (float expected, float actual) noexcept
{
    // Comparing bits first lets identical NaNs or infinities count as equal. Zero and negative
    // zero differ in bits but still give 0 by subtraction.
    if (bitsOf (expected) == bitsOf (actual))
        return 0.0f;
    // A NaN difference would fail the `>` test in `compare` and go unnoticed; infinity is certain
    // to be recorded.
    if (! std::isfinite (expected) || ! std::isfinite (actual))
        return std::numeric_limits<float>::infinity();
    return std::abs (actual - expected);
}

std::optional<StoredRender> readRender (juce::MemoryInputStream& in, int numChannels, int step)
{
    StoredRender render;
    render.numFrames = in.readInt();
    render.hash = (std::uint64_t) in.readInt64();
    if (render.numFrames < 1 || render.numFrames > largestFrameCount)
        return std::nullopt;

    const auto kept = storedFrames (render.numFrames, step);
    // The size is checked before the vectors are allocated, so a damaged frame count cannot ask
    // for more samples than the file holds.
    if (in.getNumBytesRemaining() < (juce::int64) kept * numChannels * (juce::int64) sizeof (float))
        return std::nullopt;

    render.channels.assign ((size_t) numChannels, std::vector<float> ((size_t) kept));
    for (auto& channel : render.channels)
        for (auto& sample : channel)
            sample = in.readFloat();
    return render;
}
} // namespace

std::uint64_t hashOf (const juce::AudioBuffer<float>& audio) noexcept
{
    // FNV-1a over the sample bits, channel after channel, with the low byte first whatever the
    // machine's byte order. The shape is not hashed. Any change to this order makes the stored
    // hashes useless.
    std::uint64_t hash = 14695981039346656037ull;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const auto bits = bitsOf (audio.getSample (ch, i));
            for (int byte = 0; byte < 4; ++byte)
            {
                hash ^= (bits >> (8 * byte)) & 0xffu;
                hash *= 1099511628211ull;
            }
        }
    return hash;
}

StoredRender storeRender (const juce::AudioBuffer<float>& audio, int step)
{
    StoredRender render;
    render.numFrames = audio.getNumSamples();
    render.hash = hashOf (audio);
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        auto& kept = render.channels.emplace_back();
        // The step must be at least 1 for this loop to advance.
        for (int i = 0; i < audio.getNumSamples(); i += step)
            kept.push_back (audio.getSample (ch, i));
    }
    return render;
}

juce::File referenceFile (const juce::File& folder, const Scenario& scenario)
{
    return folder.getChildFile (juce::String (scenario.name) + ".golden");
}

bool writeReference (const juce::File& file, const Reference& reference)
{
    // The whole file is built in memory first, so its exact size is known for the check after the
    // swap.
    juce::MemoryOutputStream out;
    out.write (magic, sizeof (magic));
    out.writeInt (formatVersion);
    // One channel count serves the whole file, so the renders must all have as many channels as
    // the first.
    out.writeInt (reference.renders.empty() ? 0 : (int) reference.renders.front().channels.size());
    out.writeInt (reference.step);
    out.writeInt ((int) reference.renders.size());
    for (const auto& render : reference.renders)
    {
        out.writeInt (render.numFrames);
        out.writeInt64 ((juce::int64) render.hash);
        for (const auto& channel : render.channels)
            for (auto sample : channel)
                out.writeFloat (sample);
    }

    if (! file.getParentDirectory().createDirectory())
        return false;
    juce::TemporaryFile temporary (file);
    {
        juce::FileOutputStream stream (temporary.getFile());
        if (! stream.openedOk() || ! stream.write (out.getData(), out.getDataSize()))
            return false;
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    // The stream has to be closed by now, hence the scope above.
    return temporary.overwriteTargetFileWithTemporary() && file.getSize() == (juce::int64) out.getDataSize();
}

std::optional<Reference> readReference (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
        return std::nullopt;

    juce::MemoryInputStream in (bytes, false);
    char header[sizeof (magic)] {};
    // Evaluation from left to right matters here: the version is read only after the magic bytes
    // have been consumed and matched.
    if (in.read (header, sizeof (header)) != (int) sizeof (header) || std::memcmp (header, magic, sizeof (magic)) != 0
        || in.readInt() != formatVersion)
        return std::nullopt;

    const auto numChannels = in.readInt();
    Reference reference;
    reference.step = in.readInt();
    const auto numRenders = in.readInt();
    // The step is checked before `readRender` divides by it.
    if (numChannels < 1 || numChannels > 2 || reference.step < 1 || reference.step > largestStep || numRenders < 1
        || numRenders > 16)
        return std::nullopt;

    for (int r = 0; r < numRenders; ++r)
    {
        auto render = readRender (in, numChannels, reference.step);
        if (! render)
            return std::nullopt;
        reference.renders.push_back (std::move (*render));
    }
    // Leftover bytes mean that the counts do not describe this file, so it is rejected whole.
    if (! in.isExhausted())
        return std::nullopt;
    return reference;
}

Deviation compare (const StoredRender& reference, const juce::AudioBuffer<float>& render, int step)
{
    Deviation deviation;
    deviation.sameShape = render.getNumSamples() == reference.numFrames
                          && render.getNumChannels() == (int) reference.channels.size();
    if (! deviation.sameShape)
        return deviation;

    // This can be false while `largest` stays 0, when the change lies between kept frames or only
    // in the sign of a zero.
    deviation.bitExact = hashOf (render) == reference.hash;
    for (int ch = 0; ch < render.getNumChannels(); ++ch)
    {
        const auto& kept = reference.channels[(size_t) ch];
        for (size_t k = 0; k < kept.size(); ++k)
        {
            // Kept sample 2 at step 4 belongs to frame 8.
            const auto frame = (int) k * step;
            const auto actual = render.getSample (ch, frame);
            const auto difference = differenceOf (kept[k], actual);
            // The strict comparison keeps the first of equally large differences, searching the
            // lower channel first.
            if (difference > deviation.largest)
            {
                deviation.largest = difference;
                deviation.channel = ch;
                deviation.frame = frame;
                deviation.expected = kept[k];
                deviation.actual = actual;
            }
        }
    }
    return deviation;
}
} // namespace golden
