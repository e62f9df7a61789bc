/*
 * Renders sliders through the knob and the fader look-and-feel and checks the pixels against
 * expected angles, rectangles or reference images. SliderUnderTest prepares a slider with a style,
 * type, size and value and draws it over a fixed backdrop; Knob and Fader only settle the style.
 * Small helpers turn a picture back into numbers, such as the pointer's angle or the drawn area,
 * and capDrawnAt paints what a cap should look like. The fader fixture takes its cap image from
 * the knob look-and-feel and builds the fader one from it. A look-and-feel has to outlive the
 * sliders that use it.
 */
#include "ui/QelVintarLookAndFeel.h"
#include "ui/VerticalSliderLookAndFeel.h"
#include "ui/support/Rendering.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using juce::MathConstants;

// Clockwise from twelve o'clock, 1.25 pi is 225 degrees and 2.75 pi is 135 degrees after a full
// turn. The sweep is 270 degrees, and its middle, 2 pi, points straight up.
constexpr float startAngle = 1.25f * MathConstants<float>::pi;   // the window's knob sweep
constexpr float endAngle = 2.75f * MathConstants<float>::pi;
const juce::Colour backdrop { 0xff202020u };
const juce::Colour cream { 0xfff2f0e9u };

/** Angle from twelve o'clock, clockwise on screen, into -pi..pi. */
float wrapAngle (float angle)
{
    // Subtracts the nearest whole number of turns. At position 0.25 the mark is measured at -0.375
    // pi and expected at 1.625 pi; the difference of -2 pi wraps to 0.
    return std::remainder (angle, MathConstants<float>::twoPi);
}

/** The direction of a knob's pointer mark: the centroid of the pixels near the mark's
    colour in the ring between `inner` and `outer` (fractions of half the image's
    smaller side) around the image centre, as an angle from twelve o'clock, clockwise. */
float pointerDirection (const juce::Image& image, juce::Colour mark, float inner = 0.3f, float outer = 0.8f)
{
    const auto half = (float) juce::jmin (image.getWidth(), image.getHeight()) * 0.5f;
    const juce::Point<float> centre ((float) image.getWidth() * 0.5f, (float) image.getHeight() * 0.5f);
    double sumX = 0.0, sumY = 0.0;
    int found = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            // Pixel centres, so that the offsets are symmetric about the image centre; whole
            // coordinates would shift the centroid by half a pixel.
            const auto offset = juce::Point<float> ((float) x + 0.5f, (float) y + 0.5f) - centre;
            const auto r = offset.getDistanceFromOrigin() / half;
            // The ring leaves out similar colours near the hub and outside the knob, and the
            // tolerance admits the blended pixels at the mark's edges.
            if (r < inner || r > outer || colourDistance (image.getPixelAt (x, y), mark) > 48)
                continue;
            sumX += offset.x;
            sumY += offset.y;
            ++found;
        }

    // A failure here does not stop the function: with no pixels found both sums are zero and the
    // angle returned means nothing.
    EXPECT_GT (found, 8) << "no pointer mark in " << describeColour (mark);
    // The sums need no division by the count, as only their ratio and signs matter. Image y grows
    // downwards, so it is negated: a mark above the centre gives 0 and one to the right gives pi /
    // 2.
    return std::atan2 ((float) sumX, (float) -sumY);
}

/** A slider as the window makes one: no text box, 0..1, knobs over the window's sweep. */
struct SliderUnderTest
{
    SliderUnderTest (juce::LookAndFeel& lookAndFeel, juce::Slider::SliderStyle style, const juce::String& knobType,
                     juce::Rectangle<int> bounds, double value)
    {
        slider.setSliderStyle (style);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRotaryParameters (startAngle, endAngle, true);
        slider.setRange (0.0, 1.0);
        slider.setValue (value, juce::dontSendNotification);
        // An empty type leaves the property unset, which is how a plain slider without any type is
        // tested.
        if (knobType.isNotEmpty())
            slider.getProperties().set (QelVintarLookAndFeel::knobTypeProperty(), knobType);
        slider.setLookAndFeel (&lookAndFeel);
        slider.setBounds (bounds);
    }

    // The slider refers to the look-and-feel without owning it, so the link is cut before the
    // slider goes.
    ~SliderUnderTest() { slider.setLookAndFeel (nullptr); }

    juce::Image render() { return renderOver (slider, backdrop); }

    juce::Slider slider;
};

struct Knob : SliderUnderTest
{
    Knob (juce::LookAndFeel& lookAndFeel, const juce::String& knobType, juce::Rectangle<int> bounds, double value)
        : SliderUnderTest (lookAndFeel, juce::Slider::RotaryHorizontalVerticalDrag, knobType, bounds, value)
    {
    }
};

struct Fader : SliderUnderTest
{
    Fader (juce::LookAndFeel& lookAndFeel, const juce::String& knobType, juce::Rectangle<int> bounds, double value)
        : SliderUnderTest (lookAndFeel, juce::Slider::LinearVertical, knobType, bounds, value)
    {
    }
};

class KnobLookAndFeel : public WindowTest
{
protected:
    QelVintarLookAndFeel lookAndFeel;
};

//==============================================================================
struct KnobImageCase
{
    const char* type;
    // Side of the square source image; the tests draw it at half this size.
    int pixels;
    juce::Colour pointer;   // the colour of the image's pointer mark
};

const KnobImageCase knobImages[] = {
    { "blueBig", 224, cream },
    { "whiteSmall", 128, juce::Colour (0xff0e3a64u) },
    { "black", 128, cream },
};

TEST_F (KnobLookAndFeel, LoadsTheThreeKnobImagesAndTheFaderCap)
{
    for (const auto& k : knobImages)
    {
        const auto image = lookAndFeel.getKnobImage (k.type);
        // Fatal, because the size and pointer checks below mean nothing for a missing image.
        ASSERT_TRUE (image.isValid()) << k.type;
        EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (k.pixels, k.pixels)) << k.type;
        // The rotation tests rely on this: a mark that leaned in the image would shift every
        // rendered angle by as much.
        EXPECT_NEAR (pointerDirection (image, k.pointer), 0.0f, 0.02f) << k.type << ": the still frame points up";
    }
    EXPECT_EQ (lookAndFeel.getKnobImage ("slider").getBounds(), juce::Rectangle<int> (80, 48));
    // An unknown type yields a null image, and the test of the standard style uses this same name.
    EXPECT_TRUE (lookAndFeel.getKnobImage ("blueSmall").isNull());
}

struct RotationCase
{
    double position;
    float expectedAngle;
};

// Runs every knob image at every position, 3 x 5 cases.
class KnobRotation : public KnobLookAndFeel,
                     public ::testing::WithParamInterface<std::tuple<KnobImageCase, RotationCase>> {};

TEST_P (KnobRotation, ThePointerMarkStandsAtTheValuesAngle)
{
    const auto& [k, rotation] = GetParam();
    const auto size = k.pixels / 2;   // the window shows its knobs at half their pixel size
    Knob knob (lookAndFeel, k.type, { size, size }, rotation.position);
    const auto image = knob.render();
    keepForLooking (image, juce::String ("knob-") + k.type + "-" + juce::String (rotation.position, 2));

    // The difference is wrapped, not the two angles, because the expected ones run past a full
    // turn while the measured one lies within -pi..pi. The tolerance is about 2 degrees, wider
    // than for the still image since the mark is drawn at half size.
    EXPECT_NEAR (wrapAngle (pointerDirection (image, k.pointer) - rotation.expectedAngle), 0.0f, 0.035f)
        << k.type << " at " << rotation.position;
}

INSTANTIATE_TEST_SUITE_P (StartMiddleEnd, KnobRotation, ::testing::Combine (
    ::testing::ValuesIn (knobImages),
    ::testing::Values (RotationCase { 0.0, 1.25f * MathConstants<float>::pi },     // 7:30
                       RotationCase { 0.25, 1.625f * MathConstants<float>::pi },
                       RotationCase { 0.5, 0.0f },                                  // upright
                       RotationCase { 0.75, 2.375f * MathConstants<float>::pi },
                       RotationCase { 1.0, 2.75f * MathConstants<float>::pi })),   // 4:30
    [] (const auto& caseInfo)
    {
        // Test names may hold only letters, digits and underscores, so the position becomes a
        // percentage: 0.25 of blueBig is "blueBig_25".
        return std::string (std::get<0> (caseInfo.param).type) + "_"
               + std::to_string (juce::roundToInt (std::get<1> (caseInfo.param).position * 100.0));
    });

TEST_F (KnobLookAndFeel, TheMiddleOfTheSweepIsAFullTurnAndDrawsTheImageUpright)
{
    Knob knob (lookAndFeel, "blueBig", { 112, 112 }, 0.5);

    juce::Image upright (juce::Image::RGB, 112, 112, false, juce::SoftwareImageType());
    {
        // The block ends the Graphics object before the image is compared, so that all drawing has
        // reached the pixels.
        juce::Graphics g (upright);
        g.fillAll (backdrop);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        // Half of 224 is 112, the size of the knob, so the reference needs no offset.
        g.drawImageTransformed (lookAndFeel.getKnobImage ("blueBig"), juce::AffineTransform::scale (0.5f));
    }
    EXPECT_TRUE (imagesNear (knob.render(), upright, 6, 20));
}

/** The smallest rectangle of the pixels that differ from the backdrop. */
juce::Rectangle<int> drawnArea (const juce::Image& image)
{
    // Stays empty if nothing differs from the backdrop. The first differing pixel starts the area
    // and later ones extend it; differences up to 8 are ignored.
    juce::Rectangle<int> area;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (colourDistance (image.getPixelAt (x, y), backdrop) > 8)
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });
    return area;
}

TEST_F (KnobLookAndFeel, TheImageIsFittedIntoTheRectangleKeepingItsAspectAndCentred)
{
    // The 128-pixel image at scale 0.5 fills a 64-pixel square.
    Knob square (lookAndFeel, "whiteSmall", { 64, 64 }, 0.5);
    const auto reference = drawnArea (square.render()).toFloat();
    // Without a drawn reference the expected rectangles below would be derived from nothing.
    ASSERT_FALSE (reference.isEmpty());

    for (const auto& size : { juce::Point<int> (64, 200), juce::Point<int> (200, 64), juce::Point<int> (48, 100) })
    {
        Knob knob (lookAndFeel, "whiteSmall", { size.x, size.y }, 0.5);
        const auto drawn = drawnArea (knob.render()).toFloat();
        const auto scale = (float) juce::jmin (size.x, size.y) / 128.0f;
        // Moves the reference to the origin, scales it and puts it at the new centre. For 48 x 100
        // the scale is 48 / 128 = 0.375, a factor of 0.75 on the reference, and the centre becomes
        // (24, 50).
        const auto expected = (reference - juce::Point<float> (32.0f, 32.0f)) * (scale / 0.5f)
                              + size.toFloat() * 0.5f;
        const auto what = juce::String (size.x) + " x " + juce::String (size.y);
        EXPECT_NEAR (drawn.getCentreX(), expected.getCentreX(), 1.0f) << what;
        EXPECT_NEAR (drawn.getCentreY(), expected.getCentreY(), 1.0f) << what;
        EXPECT_NEAR (drawn.getWidth(), expected.getWidth(), 1.5f) << what;
        EXPECT_NEAR (drawn.getHeight(), expected.getHeight(), 1.5f) << what;
    }
}

TEST_F (KnobLookAndFeel, SlidersWithoutAnImageOfTheirKindAreDrawnInJucesStandardStyle)
{
    // Covers a missing type, an unknown one, names that differ in case only, and a rotary type on
    // a linear slider.
    struct Case { juce::Slider::SliderStyle style; const char* type; juce::Rectangle<int> bounds; };
    juce::LookAndFeel_V4 standard;
    for (const auto& c : { Case { juce::Slider::RotaryHorizontalVerticalDrag, "", { 80, 80 } },
                           Case { juce::Slider::RotaryHorizontalVerticalDrag, "blueSmall", { 80, 80 } },
                           Case { juce::Slider::RotaryHorizontalVerticalDrag, "BLUEBIG", { 80, 80 } },
                           Case { juce::Slider::LinearVertical, "", { 40, 160 } },
                           Case { juce::Slider::LinearVertical, "blueBig", { 40, 160 } },
                           Case { juce::Slider::LinearVertical, "Slider", { 40, 160 } } })
    {
        SliderUnderTest ours (lookAndFeel, c.style, c.type, c.bounds, 0.3);
        // Gets the same type property as ours, so the look-and-feel is the one difference between
        // the two. The pictures must match exactly.
        SliderUnderTest juces (standard, c.style, c.type, c.bounds, 0.3);
        EXPECT_TRUE (imagesNear (ours.render(), juces.render(), 0)) << "style " << (int) c.style << ", knob_type "" << c.type << """;
    }
}

//==============================================================================
/** The cap image alone, stretched into `area` of an image of `size`. */
juce::Image capDrawnAt (const juce::Image& cap, juce::Rectangle<int> size, juce::Rectangle<float> area)
{
    juce::Image image (juce::Image::RGB, size.getWidth(), size.getHeight(), false, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (backdrop);
    // Fills the area exactly, whatever the cap's aspect; fractional positions are allowed, as
    // faders produce them.
    g.drawImage (cap, area, juce::RectanglePlacement::stretchToFit);
    return image;
}

/** The middle row of the cap's cream index line, or -1. */
float indexLineY (const juce::Image& image)
{
    double sum = 0.0;
    int rows = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        if (countPixelsNear (image, { 0, y, image.getWidth(), 1 }, cream, 40) >= image.getWidth() / 2)
        {
            // Adds the row's centre: rows 79 and 80 give 79.5 and 80.5, whose mean is 80. Only
            // rows at least half cream count, so small specks do not shift the result.
            sum += y + 0.5;
            ++rows;
        }
    return rows > 0 ? (float) (sum / rows) : -1.0f;
}

class FaderLookAndFeel : public WindowTest
{
protected:
    QelVintarLookAndFeel vintar;
    juce::Image cap = vintar.getKnobImage ("slider");
    // Built from the two members above, so their order matters. At scale 0.5 the 80 x 48 image
    // becomes a 40 x 24 thumb.
    std::unique_ptr<VerticalSliderLookAndFeel> faders = makeVerticalSliderLookAndFeel (cap, 0.5f);
};

TEST_F (FaderLookAndFeel, TheThumbIsCentredOnTheValuesPositionAtAnyValue)
{
    ASSERT_EQ (faders->getThumbImage().getBounds(), juce::Rectangle<int> (80, 48));
    for (const auto value : { 0.0, 0.2, 0.5, 0.9, 1.0 })
    {
        Fader fader (*faders, {}, { 40, 160 }, value);
        // The slider's own mapping from value to pixel, so the test holds for whatever inset it
        // leaves at the ends.
        const auto position = fader.slider.getPositionOfValue (value);
        const auto image = fader.render();
        keepForLooking (image, "fader-" + juce::String (value, 1));

        // Half the thumb's height of 24 is 12, so its centre lies on the position.
        EXPECT_TRUE (imagesNear (image, capDrawnAt (cap, fader.slider.getLocalBounds(), { 0.0f, position - 12.0f, 40.0f, 24.0f }), 0))
            << "value " << value;
        EXPECT_NEAR (indexLineY (image), position, 1.0f) << "the index line marks the value " << value;
    }
}

TEST_F (FaderLookAndFeel, AtTheEndsHalfTheThumbLiesBeyondTheTravel)
{
    juce::Slider slider;
    // Larger than the slider's rectangle on all sides, so that a thumb reaching beyond it stays
    // visible.
    juce::Image image (juce::Image::RGB, 60, 160, false, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.fillAll (backdrop);
        // Position 30 is the top of the rectangle, so the thumb covers 18 to 42, with 12 pixels
        // above the travel.
        faders->drawLinearSlider (g, 10, 30, 40, 100, 30.0f, 130.0f, 30.0f, juce::Slider::LinearVertical, slider);
    }
    EXPECT_TRUE (imagesNear (image, capDrawnAt (cap, image.getBounds(), { 10.0f, 18.0f, 40.0f, 24.0f }), 0));
}

TEST_F (FaderLookAndFeel, NoThumbImageDrawsNothing)
{
    const auto bare = makeVerticalSliderLookAndFeel ({}, 0.5f);
    Fader fader (*bare, {}, { 40, 160 }, 0.5);
    EXPECT_TRUE (areaNear (fader.render(), fader.slider.getLocalBounds(), backdrop, 0));
}

struct CappedCase
{
    const char* what;
    // The pixel position handed to the drawing call; two cases lie outside the rectangle on
    // purpose.
    float position;
    float expectedTop;
};

// Unlike the fader look-and-feel, this one limits the cap's top to 30..106. Position 80 gives 80 -
// 12 = 68; position 130 would give 118 and end at 142, so it is held at 130 - 24 = 106.
TEST_F (FaderLookAndFeel, TheKnobLookAndFeelKeepsTheSliderTypeCapInsideTheRectangle)
{
    juce::Slider slider;
    slider.getProperties().set (QelVintarLookAndFeel::knobTypeProperty(), "slider");

    // Rectangle (10, 30, 40, 100); the cap is 40 x 24.
    for (const auto& c : { CappedCase { "top end", 30.0f, 30.0f }, CappedCase { "middle", 80.0f, 68.0f },
                           CappedCase { "bottom end", 130.0f, 106.0f }, CappedCase { "above", 0.0f, 30.0f },
                           CappedCase { "below", 200.0f, 106.0f } })
    {
        juce::Image image (juce::Image::RGB, 60, 160, false, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            g.fillAll (backdrop);
            vintar.drawLinearSlider (g, 10, 30, 40, 100, c.position, 130.0f, 30.0f, juce::Slider::LinearVertical, slider);
        }
        EXPECT_TRUE (imagesNear (image, capDrawnAt (cap, image.getBounds(), { 10.0f, c.expectedTop, 40.0f, 24.0f }), 0))
            << c.what;
    }
}

TEST_F (FaderLookAndFeel, ARotaryKnobOfTheSliderTypeIsDrawnAsTheCapAtTheTop)
{
    // The proportion 0..1 stands in for the pixel position, so the cap keeps to the top.
    Knob knob (vintar, "slider", { 60, 120 }, 0.8);
    // A 40-pixel cap centred in 60 starts at x = 10. Its top would be 0.8 - 12, above the
    // rectangle, and is held at 0.
    EXPECT_TRUE (imagesNear (knob.render(), capDrawnAt (cap, { 60, 120 }, { 10.0f, 0.0f, 40.0f, 24.0f }), 0));
}
} // namespace
