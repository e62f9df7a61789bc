#include "processor/PresetNames.h"

namespace
{
constexpr int maximumNameLength = 64;

// No typed name is longer; cutting here first keeps the work on a pasted page
// of text small. The rules below give the same name for anything shorter.
constexpr int longestNameWorkedOn = 1024;

// The file name (the name and ".qel") and its temporary sibling (the file name
// with "_temp", eight hex digits and ".tmp", perhaps a leading "." and a
// " (2)") must stay within the 255 bytes that file systems allow for a name.
constexpr size_t maximumNameBytes = 200;

const juce::String presetExtension { ".qel" };

bool isReplacedByASpace (juce::juce_wchar c) noexcept
{
    return c < 0x20 || juce::String ("\"*/:<>?\\|").containsChar (c);
}

/** Forbidden characters as spaces, and runs of spaces as one, in one pass. */
juce::String withForbiddenCharactersAsSingleSpaces (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8() + 1);
    bool lastWasSpace = false;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = isReplacedByASpace (*p) ? (juce::juce_wchar) ' ' : *p;
        if (c == ' ' && lastWasSpace)
            continue;
        result += c;
        lastWasSpace = c == ' ';
    }
    return result;
}

/** The text without its trailing run of white space and `characters`. */
juce::String withoutTrailing (const juce::String& text, const char* characters)
{
    const juce::String dropped (characters);
    auto end = text.length();
    while (end > 0 && (juce::CharacterFunctions::isWhitespace (text[end - 1]) || dropped.containsChar (text[end - 1])))
        --end;
    return text.substring (0, end);
}

/** At most `maximumNameBytes` of UTF-8, cut between characters. */
juce::String withinNameBytes (const juce::String& text)
{
    size_t bytes = 0;
    int length = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p, ++length)
    {
        bytes += juce::CharPointer_UTF8::getBytesRequiredFor (*p);
        if (bytes > maximumNameBytes)
            return text.substring (0, length);
    }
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
    auto text = withoutPresetExtension (typedName.substring (0, longestNameWorkedOn).trim());
    text = withForbiddenCharactersAsSingleSpaces (text).trim();
    text = withoutTrailing (text, ".");

    if (text.length() > maximumNameLength)
        text = text.substring (0, maximumNameLength).trimEnd();

    text = withoutTrailing (withinNameBytes (text), ". ");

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
