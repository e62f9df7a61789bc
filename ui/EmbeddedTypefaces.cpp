/*
 * Turns embedded font files into shared typefaces and matches fonts to them by name. A request
 * goes from a getter through `processTypefaces` to `get`, where the slot's first caller fetches
 * the bytes, has their layout checked and lets JUCE create the typeface. Later callers receive the
 * stored result, null included. For the process's set the bytes come from `embeddedFontFile` and a
 * failure raises `typefaceLoadFailed`.
 */
#include "ui/EmbeddedTypefaces.h"

#include "processor/EmbeddedResourceTable.h"

#include <juce_events/juce_events.h>

// Lives outside the holder, so a failure still counts for a set made after a JUCE shutdown.
std::atomic<bool> typefaceLoadFailed { false };

namespace
{
// Both `preload` and `anyMissing` walk this list, so a font left out would be neither created
// early nor checked.
constexpr std::array<EmbeddedFont, 4> creationOrder { EmbeddedFont::montserratMedium, EmbeddedFont::montserratLight,
                                                      EmbeddedFont::montserratBold, EmbeddedFont::jostBlack };

// Font files store numbers high byte first, so the bytes 00 01 00 00 give 0x00010000. The caller
// must make sure that four bytes are readable.
juce::uint32 readBigEndian32 (const juce::uint8* p)
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
}

/** Whether the bytes hold an sfnt font (TrueType or OpenType) whose table directory and
    tables lie inside them. JUCE's FreeType typeface dereferences a null face when
    FreeType cannot open the bytes, so nothing else may reach it. */
bool looksLikeFontFile (const FontFileBytes& file)
{
    constexpr size_t headerSize = 12, tableRecordSize = 16;
    if (file.data == nullptr || file.size < headerSize)
        return false;

    const auto* bytes = static_cast<const juce::uint8*> (file.data);
    const auto version = readBigEndian32 (bytes);
    if (version != 0x00010000u && version != 0x74727565u /* true */ && version != 0x4f54544fu /* OTTO */)
        return false;

    const auto numTables = (size_t) ((bytes[4] << 8) | bytes[5]);
    // The whole directory must fit before the loop reads it: 10 tables need 12 + 160 = 172 bytes.
    if (numTables == 0 || headerSize + numTables * tableRecordSize > file.size)
        return false;

    for (size_t i = 0; i < numTables; ++i)
    {
        const auto* record = bytes + headerSize + i * tableRecordSize;
        // The sum needs 64 bits: in 32 bits, an offset of 0xFFFFFFF0 plus a length of 0x20 would
        // wrap to 0x10 and pass the test.
        const auto offset = (juce::uint64) readBigEndian32 (record + 8);
        const auto length = (juce::uint64) readBigEndian32 (record + 12);
        if (offset + length > file.size)
            return false;
    }
    return true;
}

juce::Typeface::Ptr createTypeface (const FontFileBytes& file)
{
    if (! looksLikeFontFile (file))
        return nullptr;

    auto typeface = juce::Typeface::createSystemTypefaceFor (file.data, file.size);

    // A typeface FreeType could not make sense of has no family.
    if (typeface == nullptr || typeface->getName().isEmpty())
        return nullptr;

    return typeface;
}

/** Holds the process's set until JUCE shuts down, so that no typeface outlives the
    leak checks; a set made after a shutdown (a new instance) starts afresh. */
class ProcessTypefaceHolder : private juce::DeletedAtShutdown
{
public:
    ProcessTypefaceHolder() : typefaces (embeddedFontFile, typefaceLoadFailed) {}
    // Clears the static pointer, so the next `getInstance` makes a new holder instead of returning
    // this one.
    ~ProcessTypefaceHolder() override { clearSingletonInstance(); }

    EmbeddedTypefaces typefaces;

    // This form of the singleton creates its instance under a lock, which is needed because any
    // thread may ask for a typeface first.
    JUCE_DECLARE_SINGLETON (ProcessTypefaceHolder, false)
};

JUCE_IMPLEMENT_SINGLETON (ProcessTypefaceHolder)
} // namespace

EmbeddedTypefaces::EmbeddedTypefaces (FontFileSource fontFileSource, std::atomic<bool>& failureFlag)
    : source (std::move (fontFileSource)), failed (failureFlag)
{
}

juce::Typeface::Ptr EmbeddedTypefaces::get (EmbeddedFont which)
{
    auto& slot = slotFor (which);
    // Threads that arrive during creation wait here. Afterwards the slot is not written again, so
    // it can be read without a lock. A null result also completes the call, which is why a failure
    // is not retried.
    std::call_once (slot.once, [&]
    {
        // An empty source yields null bytes, which fail the layout check and count as a failed
        // load.
        slot.typeface = createTypeface (source != nullptr ? source (which) : FontFileBytes {});
        if (slot.typeface == nullptr)
            failed.store (true);
    });
    return slot.typeface;
}

void EmbeddedTypefaces::preload()
{
    for (auto which : creationOrder)
        get (which);
}

bool EmbeddedTypefaces::anyMissing()
{
    // Once a failure is known this answers without creating anything; otherwise the loop below
    // creates each typeface not yet made.
    if (failed.load())
        return true;

    for (auto which : creationOrder)
        if (get (which) == nullptr)
            return true;

    return false;
}

// Null can mean that the name is not an embedded one or that its typeface failed to load. A match
// may create the typeface on the spot.
juce::Typeface::Ptr EmbeddedTypefaces::match (const juce::Font& font)
{
    const auto name = font.getTypefaceName().toLowerCase();

    if (name.contains ("montserrat"))
    {
        // A font made from the Light file is named "Montserrat" with the style "Light".
        if (name.contains ("light") || font.getTypefaceStyle().toLowerCase().contains ("light"))
            return get (EmbeddedFont::montserratLight);

        return get (font.isBold() ? EmbeddedFont::montserratBold : EmbeddedFont::montserratMedium);
    }

    if (name.contains ("jost"))
        return get (EmbeddedFont::jostBlack);

    return nullptr;
}

FontFileBytes embeddedFontFile (EmbeddedFont which)
{
    const char* resourceName = nullptr;
    switch (which)
    {
        case EmbeddedFont::montserratMedium: resourceName = "MontserratMedium_ttf"; break;
        case EmbeddedFont::montserratLight:  resourceName = "MontserratLight_ttf"; break;
        case EmbeddedFont::montserratBold:   resourceName = "MontserratBold_ttf"; break;
        case EmbeddedFont::jostBlack:        resourceName = "JostBlack_ttf"; break;
    }

    int size = 0;
    const auto* data = EmbeddedResources::getNamedResourceChecked (resourceName, size);
    // The size is tested before the cast, because a negative int would turn into a huge size_t.
    return { data, data != nullptr && size > 0 ? (size_t) size : 0 };
}

// The first call creates the holder. The reference ends with it at JUCE's shutdown, so fetch it
// anew instead of keeping it.
EmbeddedTypefaces& processTypefaces()
{
    return ProcessTypefaceHolder::getInstance()->typefaces;
}

juce::Typeface::Ptr getMontserratMediumTypeface() { return processTypefaces().get (EmbeddedFont::montserratMedium); }
juce::Typeface::Ptr getMontserratLightTypeface()  { return processTypefaces().get (EmbeddedFont::montserratLight); }
juce::Typeface::Ptr getMontserratBoldTypeface()   { return processTypefaces().get (EmbeddedFont::montserratBold); }
juce::Typeface::Ptr getJostBlackTypeface()        { return processTypefaces().get (EmbeddedFont::jostBlack); }

void preloadEmbeddedTypefaces() { processTypefaces().preload(); }

bool embeddedTypefacesMissing()
{
    // With the flag raised, the set is not even created. Otherwise the first call may load all
    // four typefaces, so it costs least after a preload.
    return typefaceLoadFailed.load() || processTypefaces().anyMissing();
}

juce::Typeface::Ptr matchEmbeddedTypeface (const juce::Font& font) { return processTypefaces().match (font); }
