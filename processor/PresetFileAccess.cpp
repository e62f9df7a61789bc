#include "processor/PresetFileAccess.h"

juce::File temporarySiblingFor (const juce::File& target, bool hidden)
{
    const auto stem = juce::String (hidden ? "." : "") + target.getFileName() + "_temp"
                      + juce::String::toHexString (juce::Random::getSystemRandom().nextInt());
    return target.getParentDirectory().getNonexistentChildFile (stem, ".tmp", false);
}

ReplaceOutcome replaceFileThroughTemporary (const juce::File& target, bool hiddenTemporary, size_t bufferSize,
                                            const std::function<bool (juce::OutputStream&)>& writeContent)
{
    const juce::TemporaryFile temporary (target, temporarySiblingFor (target, hiddenTemporary));

    {
        juce::FileOutputStream out (temporary.getFile(), bufferSize);
        if (out.failedToOpen())
            return ReplaceOutcome::temporaryNotOpened;

        const auto written = writeContent (out);
        out.flush();
        if (! written || out.getStatus().failed())
            return ReplaceOutcome::temporaryNotWritten;
    }

    return temporary.overwriteTargetFileWithTemporary() ? ReplaceOutcome::replaced
                                                        : ReplaceOutcome::targetNotReplaced;
}

bool readTextFileWithLimit (const juce::File& file, size_t maximumBytes, juce::String& text)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;

    juce::MemoryBlock data;
    in.readIntoMemoryBlock (data, (ssize_t) maximumBytes + 1);
    if (data.getSize() > maximumBytes || ! in.getStatus().wasOk())
        return false;

    text = juce::String::createStringFromData (data.getData(), (int) data.getSize());
    return true;
}
