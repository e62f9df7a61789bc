#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>

/** The four typefaces that ship inside the plug-in. */
enum class EmbeddedFont
{
    montserratMedium,
    montserratLight,
    montserratBold,
    jostBlack
};

/** A font file's bytes; null data (or size 0) when the file is not there. */
struct FontFileBytes
{
    const void* data = nullptr;
    size_t size = 0;
};

/** One typeface per embedded font, each created once, on first use, from whichever
    thread asks first. A typeface that cannot be created stays null for the life of
    the set and raises the failure flag, which is never cleared; creation is not retried.

    The process uses one set over the embedded resources (the getters below); a test can
    make a set of its own over other bytes. */
class EmbeddedTypefaces
{
public:
    using FontFileSource = std::function<FontFileBytes (EmbeddedFont)>;

    EmbeddedTypefaces (FontFileSource source, std::atomic<bool>& failureFlag);

    /** A new reference to the cached typeface; null when it could not be created. */
    juce::Typeface::Ptr get (EmbeddedFont which);

    /** Creates all four now (Medium, Light, Bold, Jost), so a first paint finds them ready. */
    void preload();

    /** True once any creation failed, or when one of the four is null. */
    bool anyMissing();

    /** The embedded typeface a font names, or null. Montserrat: Light when the name or
        the style says "light" (even when bold), else Bold for a bold font, else Medium.
        Otherwise Jost Black for a name containing "jost"; any case throughout. */
    juce::Typeface::Ptr match (const juce::Font& font);

    bool hasFailed() const noexcept { return failed.load(); }

private:
    struct Slot
    {
        std::once_flag once;
        juce::Typeface::Ptr typeface;
    };

    Slot& slotFor (EmbeddedFont which) noexcept { return slots[(size_t) which]; }

    FontFileSource source;
    std::atomic<bool>& failed;
    std::array<Slot, 4> slots;
};

/** Set when one of the process's embedded typefaces failed to load (any thread writes
    it, paint code reads it). Never cleared. */
extern std::atomic<bool> typefaceLoadFailed;

/** The embedded resource that holds a font's file. */
FontFileBytes embeddedFontFile (EmbeddedFont which);

/** The process's typeface set over the embedded resources. */
EmbeddedTypefaces& processTypefaces();

juce::Typeface::Ptr getMontserratMediumTypeface();
juce::Typeface::Ptr getMontserratLightTypeface();
juce::Typeface::Ptr getMontserratBoldTypeface();
juce::Typeface::Ptr getJostBlackTypeface();

void preloadEmbeddedTypefaces();
bool embeddedTypefacesMissing();
juce::Typeface::Ptr matchEmbeddedTypeface (const juce::Font& font);
