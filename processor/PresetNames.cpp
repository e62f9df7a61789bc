#include "processor/PresetNames.h"

namespace
{
constexpr int maximumNameLength = 64;
const juce::String presetExtension { ".qel" };

bool isReplacedByASpace (juce::juce_wchar c) noexcept
{
    return c < 0x20 || juce::String ("\"*/:<>?\\|").containsChar (c);
}

juce::String withForbiddenCharactersAsSpaces (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8() + 1);
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        result += isReplacedByASpace (*p) ? (juce::juce_wchar) ' ' : *p;
    return result;
}

juce::String withSingleSpaces (juce::String text)
{
    while (text.contains ("  "))
        text = text.replace ("  ", " ");
    return text;
}

juce::String withoutTrailing (juce::String text, const char* characters)
{
    text = text.trimEnd();
    while (text.isNotEmpty() && juce::String (characters).containsChar (text.getLastCharacter()))
        text = text.dropLastCharacters (1).trimEnd();
    return text;
}

/** Names that Windows reserves for devices, whatever extension follows them. */
bool isReservedDeviceName (const juce::String& text)
{
    const auto stem = text.toUpperCase().upToFirstOccurrenceOf (".", false, false);
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;

    return stem.length() == 4 && (stem.startsWith ("COM") || stem.startsWith ("LPT"))
           && stem[3] >= '1' && stem[3] <= '9';
}
} // namespace

juce::String withoutPresetExtension (const juce::String& text)
{
    if (! text.endsWithIgnoreCase (presetExtension))
        return text;
    return text.dropLastCharacters (presetExtension.length()).trim();
}

bool sanitisePresetName (const juce::String& typedName, juce::String& cleanName, juce::String& message)
{
    auto text = withoutPresetExtension (typedName.trim());
    text = withSingleSpaces (withForbiddenCharactersAsSpaces (text).trim());
    text = withoutTrailing (text, ".");

    if (text.length() > maximumNameLength)
        text = text.substring (0, maximumNameLength).trimEnd();

    text = withoutTrailing (text, ". ");

    // A leading "~" would make the name a path below the home folder.
    if (isReservedDeviceName (text) || text.startsWithChar ('~'))
        text.clear();

    if (text.isEmpty())
    {
        cleanName.clear();
        message = unusablePresetNameMessage;
        return false;
    }

    cleanName = text;
    message.clear();
    return true;
}

bool mayLeaveItsFolder (const juce::String& nameOrRelativePath)
{
    return nameOrRelativePath.contains ("..") || nameOrRelativePath.containsChar (':')
           || nameOrRelativePath.startsWithChar ('~');
}
