/*
 * Checks how the embedded font files become typefaces and how a font request finds its way to one
 * of them. An EmbeddedTypefaces set is given a function that returns file bytes and a flag to
 * raise on failure; it creates a typeface once and keeps the outcome, even a null one. The
 * getters, the name matching and the font makers draw on one set shared by the whole process, so
 * the cases with damaged or absent files build sets of their own and leave that one whole.
 * Typefaces are compared by pointer, which tells the cached object from an equal copy. Looking a
 * font up by name also needs the look-and-feel installed for as long as the lookup lasts.
 */
#include "ui/EmbeddedTypefaces.h"
#include "ui/FontMakers.h"
#include "ui/QelGlobalLNF.h"
#include "ui/ScopedGlobalLookAndFeel.h"
#include "ui/support/Rendering.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace
{
juce::Typeface::Ptr processTypeface (EmbeddedFont which)
{
    return processTypefaces().get (which);
}

// A font name and style, and the embedded typeface they must lead to; an empty `expected` means
// that the match must return null and leave the font to others.
struct MatchCase
{
    const char* name;
    int style;
    std::optional<EmbeddedFont> expected;
};

class MatchEmbeddedTypeface : public ::testing::TestWithParam<MatchCase> {};

TEST_P (MatchEmbeddedTypeface, MapsTheFontNameToItsTypeface)
{
    const auto& c = GetParam();
    const juce::Font font (c.name, 16.0f, c.style);
    const auto matched = matchEmbeddedTypeface (font);

    // Compares objects and not names, so a second typeface made from the same file would fail.
    if (c.expected.has_value())
        EXPECT_EQ (matched.get(), processTypeface (*c.expected).get()) << c.name;
    else
        EXPECT_EQ (matched, nullptr) << c.name;
}

// The rows pin down the order of the rules. Case is ignored and a family counts anywhere in the
// name, so "MyJostCopy" gives Jost. Montserrat wins over Jost whichever comes first. Within
// Montserrat, "Light" in the name beats the bold style, bold comes next, and the others, italic
// included, give Medium. "Light" without a family matches nothing.
INSTANTIATE_TEST_SUITE_P (Names, MatchEmbeddedTypeface, ::testing::Values (
    MatchCase { "Montserrat", juce::Font::plain, EmbeddedFont::montserratMedium },
    MatchCase { "Montserrat", juce::Font::bold, EmbeddedFont::montserratBold },
    MatchCase { "Montserrat", juce::Font::italic, EmbeddedFont::montserratMedium },
    MatchCase { "MONTSERRAT", juce::Font::plain, EmbeddedFont::montserratMedium },
    MatchCase { "Montserrat Light", juce::Font::plain, EmbeddedFont::montserratLight },
    MatchCase { "Montserrat Light", juce::Font::bold, EmbeddedFont::montserratLight },
    MatchCase { "montserrat LIGHT", juce::Font::bold, EmbeddedFont::montserratLight },
    MatchCase { "Jost", juce::Font::plain, EmbeddedFont::jostBlack },
    MatchCase { "jost", juce::Font::bold, EmbeddedFont::jostBlack },
    MatchCase { "JOST Black", juce::Font::plain, EmbeddedFont::jostBlack },
    MatchCase { "MyJostCopy", juce::Font::plain, EmbeddedFont::jostBlack },
    MatchCase { "Montserrat Jost", juce::Font::plain, EmbeddedFont::montserratMedium },
    MatchCase { "Jost Montserrat", juce::Font::bold, EmbeddedFont::montserratBold },
    MatchCase { "Light", juce::Font::plain, std::nullopt },
    MatchCase { "DejaVu Sans", juce::Font::plain, std::nullopt },
    MatchCase { "<Sans-Serif>", juce::Font::plain, std::nullopt }));

TEST (EmbeddedTypefaces, AllFourLoadFromTheEmbeddedFilesWithTheirFamiliesAndStyles)
{
    struct Expected { EmbeddedFont which; const char* family; const char* style; };
    for (const auto& e : { Expected { EmbeddedFont::montserratMedium, "Montserrat", "Medium" },
                           Expected { EmbeddedFont::montserratLight, "Montserrat", "Light" },
                           Expected { EmbeddedFont::montserratBold, "Montserrat", "Bold" },
                           Expected { EmbeddedFont::jostBlack, "Jost", "Black" } })
    {
        const auto typeface = processTypeface (e.which);
        ASSERT_NE (typeface, nullptr) << e.family << " " << e.style;
        EXPECT_EQ (typeface->getName(), e.family);
        EXPECT_EQ (typeface->getStyle(), e.style);
    }
    EXPECT_FALSE (embeddedTypefacesMissing());
    EXPECT_FALSE (typefaceLoadFailed.load());
}

TEST (EmbeddedTypefaces, GettersHandOutTheOneCachedTypefaceEachTime)
{
    EXPECT_EQ (getMontserratMediumTypeface().get(), getMontserratMediumTypeface().get());
    EXPECT_EQ (getMontserratLightTypeface().get(), getMontserratLightTypeface().get());
    EXPECT_EQ (getMontserratBoldTypeface().get(), getMontserratBoldTypeface().get());
    EXPECT_EQ (getJostBlackTypeface().get(), getJostBlackTypeface().get());
    // Guards against getters that all return the same typeface, which the checks above would let
    // through.
    EXPECT_NE (getMontserratMediumTypeface().get(), getMontserratBoldTypeface().get());
}

TEST (EmbeddedTypefaces, AFontMadeFromTheLightTypefaceMatchesLightAgain)
{
    // Its name is only "Montserrat": the style says Light.
    const juce::Font light (getMontserratLightTypeface());
    EXPECT_EQ (light.getTypefaceName(), "Montserrat");
    EXPECT_EQ (matchEmbeddedTypeface (light).get(), getMontserratLightTypeface().get());
}

TEST (EmbeddedTypefaces, FirstUseFromManyThreadsCreatesEachTypefaceOnce)
{
    // Counts the file reads for each typeface, indexed by the enum's value. Atomic, because the
    // function runs on whichever thread comes to create the typeface.
    std::atomic<int> reads[4] {};
    std::atomic<bool> failed { false };
    EmbeddedTypefaces set ([&] (EmbeddedFont which)
                           {
                               ++reads[(int) which];
                               return embeddedFontFile (which);
                           },
                           failed);

    // A gate: the threads spin on it until all of them exist, so that their first calls fall as
    // close together as possible.
    std::atomic<bool> go { false };
    // Sized before the threads start and never grown, and each thread writes only its own element,
    // so it needs no lock.
    std::vector<juce::Typeface*> seen (16);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back ([&, i]
        {
            while (! go.load()) {}
            // Sixteen threads share four typefaces, so four compete for each: threads 1, 5, 9 and
            // 13 all ask for typeface 1.
            seen[i] = set.get ((EmbeddedFont) (i % 4)).get();
        });
    go = true;
    // After the joins the results can be read without further synchronisation.
    for (auto& t : threads)
        t.join();

    for (size_t i = 0; i < seen.size(); ++i)
    {
        EXPECT_NE (seen[i], nullptr);
        // Compares with the first thread that asked for the same typeface: element 13 with element
        // 1, for instance.
        EXPECT_EQ (seen[i], seen[i % 4]);
    }
    // Exactly one read per file: the losers of the race must wait for the winner's typeface
    // instead of making their own.
    for (auto& count : reads)
        EXPECT_EQ (count.load(), 1);
    EXPECT_FALSE (failed.load());
}

//==============================================================================
/** A typeface set whose Light file is unusable, as when a resource is damaged. */
struct BrokenLightFile
{
    // Static, so the bytes outlive any set that was handed a pointer to them.
    static constexpr char garbage[] = "not a font file at all, just text";

    // This flag and the counter are declared before the set because members are initialised in
    // that order and the set's function and flag refer to them. The function also holds `this`;
    // the atomic member already keeps the struct from being copied or moved.
    std::atomic<bool> failed { false };
    int lightReads = 0;
    EmbeddedTypefaces set { [this] (EmbeddedFont which)
                            {
                                if (which != EmbeddedFont::montserratLight)
                                    return embeddedFontFile (which);
                                ++lightReads;
                                return FontFileBytes { garbage, sizeof (garbage) };
                            },
                            failed };
};

TEST (EmbeddedTypefacesMissing, AnUnreadableFileLeavesItsTypefaceNullAndRaisesTheFlagForGood)
{
    BrokenLightFile broken;
    EXPECT_NE (broken.set.get (EmbeddedFont::montserratMedium), nullptr);
    // Only Medium has been asked for so far, yet the answer must cover Light too.
    EXPECT_TRUE (broken.set.anyMissing());
    EXPECT_TRUE (broken.failed.load());
    // The null is remembered: two more requests leave the number of reads at one.
    EXPECT_EQ (broken.set.get (EmbeddedFont::montserratLight), nullptr);
    EXPECT_EQ (broken.set.get (EmbeddedFont::montserratLight), nullptr);
    EXPECT_EQ (broken.lightReads, 1) << "a failed creation is not retried";

    // The process's own set is untouched.
    EXPECT_FALSE (embeddedTypefacesMissing());
}

TEST (EmbeddedTypefacesMissing, AnAbsentFileCountsAsMissing)
{
    std::atomic<bool> failed { false };
    // An empty FontFileBytes stands for a file that is not there, as against the unreadable bytes
    // of BrokenLightFile.
    EmbeddedTypefaces set ([] (EmbeddedFont which)
                           { return which == EmbeddedFont::jostBlack ? FontFileBytes {} : embeddedFontFile (which); },
                           failed);
    EXPECT_TRUE (set.anyMissing());
    EXPECT_TRUE (failed.load());
}

TEST (EmbeddedTypefacesMissing, UnnamedFontsFallBackToJuceWhileATypefaceIsMissing)
{
    BrokenLightFile broken;
    // Takes its typefaces from the given set, which is declared first and so outlives it.
    QelGlobalLNF brokenLookAndFeel (broken.set);
    const juce::Font unnamed (16.0f);

    const auto fallback = brokenLookAndFeel.getTypefaceForFont (unnamed);
    ASSERT_NE (fallback, nullptr);
    // Medium itself is readable in this set, but one missing typeface is enough to send unnamed
    // fonts to JUCE's own choice.
    EXPECT_NE (fallback->getName(), "Montserrat");
    EXPECT_EQ (fallback->getName(), juce::LookAndFeel_V4().getTypefaceForFont (unnamed)->getName());

    // Named fonts still get what is there.
    EXPECT_EQ (brokenLookAndFeel.getTypefaceForFont (juce::Font ("Montserrat", 16.0f, juce::Font::bold)).get(),
               broken.set.get (EmbeddedFont::montserratBold).get());

    std::atomic<bool> fine { false };
    EmbeddedTypefaces whole (embeddedFontFile, fine);
    QelGlobalLNF wholeLookAndFeel (whole);
    // With nothing missing, an unnamed font gets Medium, and so does a name that matches no
    // embedded family.
    EXPECT_EQ (wholeLookAndFeel.getTypefaceForFont (unnamed).get(), whole.get (EmbeddedFont::montserratMedium).get());
    EXPECT_EQ (wholeLookAndFeel.getTypefaceForFont (juce::Font ("DejaVu Serif", 12.0f, 0)).get(),
               whole.get (EmbeddedFont::montserratMedium).get());
}

//==============================================================================
TEST (FontMakers, CarryTheEmbeddedTypefaceAtTheHeightAsked)
{
    struct Case { juce::Font font; juce::Typeface* typeface; bool bold; };
    for (const auto& c : { Case { makeMontserratFont (17.0f), getMontserratMediumTypeface().get(), false },
                           Case { makeMontserratBoldFont (17.0f), getMontserratBoldTypeface().get(), true },
                           Case { makeJostFont (17.0f), getJostBlackTypeface().get(), false } })
    {
        EXPECT_EQ (c.font.getTypefacePtr().get(), c.typeface) << c.font.getTypefaceName();
        EXPECT_FLOAT_EQ (c.font.getHeight(), 17.0f);
        // Jost Black reports itself as not bold, although its strokes are heavy: only the
        // Montserrat bold maker gives a bold font.
        EXPECT_EQ (c.font.isBold(), c.bold);
    }
}

TEST (FontMakers, WithoutATypefaceAFontCarriesOnlyTheFamilyAndStyle)
{
    // With a null typeface the font is described by name and style alone. The checks stop short of
    // resolving it, since the result would depend on the fonts of the system.
    const auto font = makeEmbeddedFont (nullptr, "Montserrat", juce::Font::bold, 15.0f);
    EXPECT_EQ (font.getTypefaceName(), "Montserrat");
    EXPECT_TRUE (font.isBold());
    EXPECT_FLOAT_EQ (font.getHeight(), 15.0f);
}

TEST (FontMakers, AStyleChangeResolvesByNameToTheEmbeddedTypefaceWhileInstalled)
{
    // JUCE resolves a font's name through the default look-and-feel, so this object has to live
    // until both checks are done.
    const ScopedGlobalLookAndFeel lookAndFeel;
    // boldened() drops the typeface; the lookup by name must find Bold again.
    EXPECT_EQ (makeMontserratFont (16.0f).boldened().getTypefacePtr().get(), getMontserratBoldTypeface().get());
    EXPECT_EQ (juce::Font ("Jost", 16.0f, juce::Font::plain).getTypefacePtr().get(), getJostBlackTypeface().get());
}
} // namespace
