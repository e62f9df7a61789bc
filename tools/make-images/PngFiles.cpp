/*
 * Encodes an image into a temporary file and replaces the target only after the stream, closed by
 * the inner scope, has reported no error.
 */
#include "PngFiles.h"

namespace artwork
{
bool writePng (const juce::Image& image, const juce::File& target)
{
    jassert (image.getFormat() == juce::Image::ARGB);
    juce::TemporaryFile temporary (target);

    {
        juce::FileOutputStream stream (temporary.getFile());

        if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
            return false;

        stream.flush();

        if (stream.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace artwork
