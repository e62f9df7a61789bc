// The image overlay: its opacity over time on the test clock (an ease-in-out curve over
// 250 ms of measured time), jumps, and how the image fills the bounds.

#include "ui/ImageFadeOverlay.h"
#include "ui/support/Animation.h"
#include "ui/support/Rendering.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

namespace
{
float easedProgress (float p)
{
    return p * p * (3.0f - 2.0f * p);
}

/** Left half red, right half blue, a 2-pixel green line along the top. */
juce::Image twoColourImage (int width, int height)
{
    // Cleared on creation and held in memory as a software image, so pixels do not depend on a
    // native image type.
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (juce::Colours::red);
    g.fillRect (0, 0, width / 2, height);
    g.setColour (juce::Colours::blue);
    // The right half takes the remainder, so an odd width leaves no unpainted column.
    g.fillRect (width / 2, 0, width - width / 2, height);
    g.setColour (juce::Colours::lime);
    // Painted last, so that the line lies over both halves.
    g.fillRect (0, 0, width, 2);
    return image;
}

class ImageFadeOverlayTest : public WindowTest
{
protected:
    ImageFadeOverlayTest()
    {
        // The image is exactly twice this size in both directions, so it fits without cropping at
        // a scale of one half.
        overlay.setSize (832, 480);
        overlay.setImage (twoColourImage (1664, 960));
    }

    ImageFadeOverlay overlay;
};

TEST_F (ImageFadeOverlayTest, StartsTransparentAndIgnoresTheMouse)
{
    EXPECT_EQ (overlay.getOpacity(), 0.0f);
    EXPECT_FALSE (overlay.isOpaque());
    // Both start as true, so the checks fail if the call leaves them untouched.
    bool self = true, children = true;
    overlay.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}

TEST_F (ImageFadeOverlayTest, FadeFollowsTheEasedCurveOfMeasuredTime)
{
    struct Step
    {
        // Counted from the start of the fade, not from the previous step.
        int afterMs;
        float opacity;
    };
    overlay.fadeTo (1.0f);
    int elapsed = 0;
    for (const auto& step : { Step { 16, easedProgress (16.0f / 250.0f) }, Step { 64, easedProgress (64.0f / 250.0f) },
                              Step { 128, easedProgress (128.0f / 250.0f) }, Step { 240, easedProgress (240.0f / 250.0f) },
                              Step { 256, 1.0f } })
    {
        // Runs only the difference to the previous step: 16, 48, 64, 112 and 16 ms. The fade's 250
        // ms end between the last two steps, which is why the last one expects exactly 1.
        runAnimations (overlay, clock, step.afterMs - elapsed);
        elapsed = step.afterMs;
        EXPECT_NEAR (overlay.getOpacity(), step.opacity, 1.0e-5f) << "after " << step.afterMs << " ms";
    }
    EXPECT_FALSE (overlay.isAnimating()) << "stops once it arrives";

    // Back down from where it is, through the midpoint at 125 ms.
    overlay.fadeTo (0.0f);
    // The clock jumps without any timer firing and one tick follows by hand. The opacity has to
    // come from the elapsed time, not from the number of ticks.
    clock.advance (125);
    overlay.tickAnimation();
    EXPECT_NEAR (overlay.getOpacity(), 0.5f, 1.0e-5f);
}

TEST_F (ImageFadeOverlayTest, FadeAcrossTheCounterWrapAndBeyondItsEnd)
{
    // 128 ms before the counter's wrap; 200 ms later it reads 72. The fade is then at 200 / 250 =
    // 0.8, eased to 0.896, and 0.6 times that is about 0.538.
    clock.set (0xffffff80u);
    overlay.fadeTo (0.6f);
    clock.advance (200);   // wraps through zero
    overlay.tickAnimation();
    EXPECT_NEAR (overlay.getOpacity(), 0.6f * easedProgress (0.8f), 1.0e-5f);

    clock.advance (1000);   // a late tick lands on the target
    overlay.tickAnimation();
    EXPECT_FLOAT_EQ (overlay.getOpacity(), 0.6f);
    EXPECT_FALSE (overlay.isAnimating());

    // Starts from the 0.6 already reached, and 300 ms is longer than the fade, so one tick brings
    // it to its limited target.
    overlay.fadeTo (7.0f);   // limited to 1
    clock.advance (300);
    overlay.tickAnimation();
    EXPECT_FLOAT_EQ (overlay.getOpacity(), 1.0f);
}

TEST_F (ImageFadeOverlayTest, ShowAndHideJumpAndStopAFade)
{
    overlay.fadeTo (1.0f);
    overlay.hideNow();
    EXPECT_FALSE (overlay.isAnimating());
    EXPECT_EQ (overlay.getOpacity(), 0.0f);

    // The opposite direction: the jump to full opacity must win over a target of 0.
    overlay.fadeTo (0.0f);
    overlay.showNow();
    EXPECT_FALSE (overlay.isAnimating());
    EXPECT_EQ (overlay.getOpacity(), 1.0f);
}

TEST_F (ImageFadeOverlayTest, TransparentOrImagelessDrawsNothing)
{
    const auto transparent = juce::Colours::transparentBlack;
    // With a tolerance of 0 and the whole area as the required count, a single tinted pixel is
    // enough to fail.
    const auto allClear = [&] (const juce::Image& image) {
        return countPixelsNear (image, image.getBounds(), transparent, 0) == image.getWidth() * image.getHeight();
    };
    EXPECT_TRUE (allClear (renderComponent (overlay)));

    // The other way round: full opacity but no image, whereas the overlay above has an image and
    // no opacity.
    ImageFadeOverlay empty;
    empty.setSize (50, 50);
    empty.showNow();
    EXPECT_TRUE (allClear (renderComponent (empty)));
}

TEST_F (ImageFadeOverlayTest, DoubleSizeImageIsDrawnAtHalfSizeEdgeToEdge)
{
    overlay.showNow();
    const auto image = renderComponent (overlay);
    keepForLooking (image, "image-fade-half-size");

    EXPECT_TRUE (pixelNear (image, 0, 0, juce::Colours::lime, 8)) << "the 2-pixel top line becomes one";
    EXPECT_TRUE (pixelNear (image, 831, 0, juce::Colours::lime, 8));
    EXPECT_TRUE (pixelNear (image, 200, 2, juce::Colours::red, 8));
    // The colours meet at image column 832, which is column 416 here. The samples at 414 and 417
    // stay clear of the edge, where scaling may mix red and blue.
    EXPECT_TRUE (pixelNear (image, 414, 240, juce::Colours::red, 8));
    EXPECT_TRUE (pixelNear (image, 417, 240, juce::Colours::blue, 8));
    EXPECT_TRUE (pixelNear (image, 831, 479, juce::Colours::blue, 8));
    EXPECT_TRUE (pixelNear (image, 0, 479, juce::Colours::red, 8));
}

TEST_F (ImageFadeOverlayTest, OtherAspectRatiosFillCentredAndCropped)
{
    // A square image in a wide overlay fills its width; its top and bottom are cut equally,
    // so the top line is not seen.
    overlay.setImage (twoColourImage (400, 400));
    overlay.showNow();
    const auto image = renderComponent (overlay);
    // Filling 832 pixels from 400 is a scale of 2.08, so the image becomes 832 high and loses (832
    // - 480) / 2 = 176 rows at each end. The green line is only about 4 rows high and falls in the
    // part cut off, leaving red in row 0.
    EXPECT_TRUE (pixelNear (image, 10, 0, juce::Colours::red, 8));
    EXPECT_TRUE (pixelNear (image, 820, 479, juce::Colours::blue, 8));
}

TEST_F (ImageFadeOverlayTest, OpacityScalesTheImage)
{
    overlay.fadeTo (1.0f);
    clock.advance (125);
    overlay.tickAnimation();
    const auto image = renderComponent (overlay);
    // Half of the 250 ms gives an eased opacity of 0.5. The colour itself stays red, only its
    // alpha is halved, since nothing lies behind the overlay in this rendering.
    EXPECT_TRUE (pixelNear (image, 200, 240, juce::Colours::red.withAlpha (0.5f), 2));
}
} // namespace
