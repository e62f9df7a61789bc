/*
 * Paints the dialog look-and-feel into small off-screen images and checks them by single pixels or
 * by counting untouched ones. The draw helper hands a test's lambda a graphics context on a
 * transparent image, so a pixel that is not transparent afterwards came from the call under test.
 * The outline test also puts two fields in a real desktop window, because what is painted there
 * depends on which field holds the keyboard focus.
 */
#include "ui/QelDialogLookAndFeel.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/Rendering.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

namespace
{
class DialogLookAndFeel : public WindowTest
{
protected:
    juce::Image draw (const std::function<void (juce::Graphics&)>& paint)
    {
        // Starts cleared to transparent, which the checks for untouched pixels rely on. Its 200 by
        // 40 size has to match the width and height the tests pass to the paint calls.
        juce::Image image (juce::Image::ARGB, 200, 40, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        paint (g);
        return image;
    }

    QelDialogLookAndFeel dialogLookAndFeel;
};

TEST_F (DialogLookAndFeel, TextFieldBackgroundIsRoundedInTheFieldsOwnColour)
{
    juce::TextEditor field;
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff2d2d2du));
    const auto image = draw ([&] (juce::Graphics& g) { dialogLookAndFeel.fillTextEditorBackground (g, 200, 40, field); });

    EXPECT_TRUE (pixelNear (image, 100, 20, juce::Colour (0xff2d2d2du), 0));
    EXPECT_TRUE (pixelNear (image, 12, 1, juce::Colour (0xff2d2d2du), 0));
    EXPECT_TRUE (pixelNear (image, 0, 0, juce::Colours::transparentBlack, 0)) << "the corner is rounded";
    EXPECT_TRUE (pixelNear (image, 199, 39, juce::Colours::transparentBlack, 0));
}

TEST_F (DialogLookAndFeel, TextFieldOutlineIsDrawnOnlyWhileTheFieldHasFocus)
{
    juce::Component window;
    juce::TextEditor field, other;
    window.setSize (220, 100);
    field.setBounds (10, 10, 200, 40);
    other.setBounds (10, 55, 200, 40);
    window.addAndMakeVisible (field);
    window.addAndMakeVisible (other);
    DesktopWindow shown (window);

    // Focus is parked on the other field first, so the field being painted is known to lack it;
    // the assertion stops the test if the focus cannot be moved.
    ASSERT_TRUE (shown.focus (other));
    const auto withoutFocus = draw ([&] (juce::Graphics& g) { dialogLookAndFeel.drawTextEditorOutline (g, 200, 40, field); });
    EXPECT_EQ (countPixelsNear (withoutFocus, withoutFocus.getBounds(), juce::Colours::transparentBlack, 0), 200 * 40);

    ASSERT_TRUE (shown.focus (field));
    const auto withFocus = draw ([&] (juce::Graphics& g) { dialogLookAndFeel.drawTextEditorOutline (g, 200, 40, field); });
    // A 2-pixel line centred half a pixel inside: one full pixel at the edge, one half.
    const auto half = juce::Colours::white.withAlpha (0.5f);
    // At the top the line runs from -0.5 to 1.5, filling row 0 and covering half of row 1; at the
    // bottom it runs from 38.5 to 40.5, filling row 39 and half of row 38.
    for (const auto& edge : { std::pair { juce::Point { 100, 0 }, juce::Point { 100, 1 } },
                              std::pair { juce::Point { 100, 39 }, juce::Point { 100, 38 } },
                              std::pair { juce::Point { 0, 20 }, juce::Point { 1, 20 } },
                              std::pair { juce::Point { 199, 20 }, juce::Point { 198, 20 } } })
    {
        EXPECT_TRUE (pixelNear (withFocus, edge.first.x, edge.first.y, juce::Colours::white, 8));
        EXPECT_TRUE (pixelNear (withFocus, edge.second.x, edge.second.y, half, 8));
    }
    EXPECT_TRUE (pixelNear (withFocus, 100, 20, juce::Colours::transparentBlack, 0)) << "inside stays clear";
    EXPECT_TRUE (pixelNear (withFocus, 0, 0, juce::Colours::transparentBlack, 0)) << "the corner is rounded";
    keepForLooking (withFocus, "dialog-field-outline-focused");
}

TEST_F (DialogLookAndFeel, WindowBordersAndTitleBarsDrawNothing)
{
    // The window has a title, so title text painted into the bar would show up in the count.
    juce::DocumentWindow window ("dialog", juce::Colours::black, 0);
    const auto border = draw ([&] (juce::Graphics& g)
                              { dialogLookAndFeel.drawResizableWindowBorder (g, 200, 40, juce::BorderSize<int> (4), window); });
    const auto titleBar = draw ([&] (juce::Graphics& g)
                                { dialogLookAndFeel.drawDocumentWindowTitleBar (window, g, 200, 40, 0, 200, nullptr, true); });
    for (const auto* image : { &border, &titleBar })
        EXPECT_EQ (countPixelsNear (*image, image->getBounds(), juce::Colours::transparentBlack, 0), 200 * 40);
}
} // namespace
