#include "ui/FontMakers.h"
#include "ui/QelGlobalLNF.h"
#include "ui/ScopedGlobalLookAndFeel.h"
#include "ui/support/Rendering.h"

#include <gtest/gtest.h>

namespace
{
juce::String resolvedFamilyAndStyle (const juce::Font& font)
{
    const auto typeface = font.getTypefacePtr();
    return typeface == nullptr ? juce::String ("null") : typeface->getName() + " " + typeface->getStyle();
}

/** A label drawing `text` in its default font, rendered over black. */
juce::Image renderDefaultFontLabel (const juce::String& text)
{
    juce::Label label;
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setBorderSize ({});
    label.setJustificationType (juce::Justification::centredLeft);
    label.setSize (300, 30);
    return renderOver (label, juce::Colours::black);
}

/** The same text drawn by hand in the given font. */
juce::Image renderText (const juce::String& text, const juce::Font& font)
{
    juce::Image image (juce::Image::RGB, 300, 30, false, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawFittedText (text, 0, 0, 300, 30, juce::Justification::centredLeft, 1, 1.0f);
    return image;
}

const juce::String sample { "Threshold -18.00 dB" };

TEST (GlobalLookAndFeel, DefaultFontLabelsAndTextEditorsResolveToMontserratMediumWhileInstalled)
{
    const ScopedGlobalLookAndFeel lookAndFeel;

    juce::Label label;
    juce::TextEditor editor;
    juce::ListBox list;
    EXPECT_EQ (label.getFont().getTypefacePtr().get(), getMontserratMediumTypeface().get());
    EXPECT_EQ (editor.getFont().getTypefacePtr().get(), getMontserratMediumTypeface().get());
    EXPECT_EQ (resolvedFamilyAndStyle (juce::Font (15.0f)), "Montserrat Medium");
    // A font naming no embedded family is drawn in Medium whatever its style.
    EXPECT_EQ (resolvedFamilyAndStyle (juce::Font (15.0f, juce::Font::bold)), "Montserrat Medium");

    const auto drawn = renderDefaultFontLabel (sample);
    const auto label15 = juce::Font (15.0f);   // Label's default height
    EXPECT_TRUE (imagesNear (drawn, renderText (sample, makeMontserratFont (label15.getHeight())), 8, 10));
    keepForLooking (drawn, "default-font-label");
}

TEST (GlobalLookAndFeel, WithoutItDefaultFontsAreJucesOwn)
{
    {
        const ScopedGlobalLookAndFeel lookAndFeel;
        EXPECT_EQ (resolvedFamilyAndStyle (juce::Font (15.0f)), "Montserrat Medium");
    }
    // The typeface cache was cleared: nothing resolved under our look-and-feel stays.
    EXPECT_NE (juce::Font (15.0f).getTypefacePtr()->getName(), "Montserrat");
    EXPECT_EQ (ScopedGlobalLookAndFeel::getInstalled(), nullptr);
    EXPECT_FALSE (imagesNear (renderDefaultFontLabel (sample), renderText (sample, makeMontserratFont (15.0f)), 8, 10));
}

TEST (GlobalLookAndFeel, InstalledWhileAnyWindowLivesAndThePreviousDefaultComesBack)
{
    juce::LookAndFeel_V3 hostDefault;
    juce::LookAndFeel::setDefaultLookAndFeel (&hostDefault);

    auto first = std::make_unique<ScopedGlobalLookAndFeel>();
    auto* installed = ScopedGlobalLookAndFeel::getInstalled();
    ASSERT_NE (dynamic_cast<QelGlobalLNF*> (installed), nullptr);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), installed);

    auto second = std::make_unique<ScopedGlobalLookAndFeel>();
    EXPECT_EQ (ScopedGlobalLookAndFeel::getInstalled(), installed) << "one look-and-feel for all windows";

    first.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), installed) << "a window still lives";

    second.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &hostDefault);
    EXPECT_EQ (ScopedGlobalLookAndFeel::getInstalled(), nullptr);

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

// Deleting a look-and-feel that is still referenced (here, as the default to give back)
// is a misuse JUCE itself asserts on in a debug build; the case checks only that we
// recover from it, so it runs where JUCE's assertions are compiled out.
#if ! JUCE_DEBUG
TEST (GlobalLookAndFeel, APreviousDefaultDeletedMeanwhileGivesJucesOwnBack)
{
    auto hostDefault = std::make_unique<juce::LookAndFeel_V3>();
    juce::LookAndFeel::setDefaultLookAndFeel (hostDefault.get());
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    auto& jucesOwn = juce::LookAndFeel::getDefaultLookAndFeel();
    juce::LookAndFeel::setDefaultLookAndFeel (hostDefault.get());

    {
        const ScopedGlobalLookAndFeel lookAndFeel;
        hostDefault.reset();
    }
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &jucesOwn);
}
#endif

TEST (GlobalLookAndFeel, ADefaultSetByOthersMeanwhileIsLeftInPlace)
{
    juce::LookAndFeel_V2 other;
    {
        const ScopedGlobalLookAndFeel lookAndFeel;
        juce::LookAndFeel::setDefaultLookAndFeel (&other);
    }
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &other);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
} // namespace
