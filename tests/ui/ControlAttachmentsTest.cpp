// Connecting controls to parameters through the attachment helpers, and the callout's
// transparent look-and-feel.

#include "processor/TOLVAudioProcessor.h"
#include "ui/AaxAutomation.h"
#include "ui/ControlAttachments.h"
#include "ui/InteractiveSlider.h"
#include "ui/TransparentCalloutLaf.h"
#include "ui/support/ScopedWrapperType.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

namespace
{
class ControlAttachments : public WindowTest
{
protected:
    // A property that was not set reads as a void var, which is how the checks below recognise a
    // control without a tag.
    static juce::var tagOf (juce::Component& c) { return c.getProperties()[qelAaxAutomation::parameterProperty()]; }
};

struct WrapperCase
{
    const char* name;
    juce::AudioProcessor::WrapperType type;
    bool tagged;
};

const WrapperCase wrappers[] = {
    { "VST3", juce::AudioProcessor::wrapperType_VST3, false },
    { "AAX", juce::AudioProcessor::wrapperType_AAX, true },
};

TEST_F (ControlAttachments, ControlsFollowTheirParametersAndAreTaggedInTheAaxClientOnly)
{
    for (const auto& w : wrappers)
    {
        SCOPED_TRACE (w.name);
        // Comes before the processor, so the wrapper type is in place while the processor is
        // constructed and until after it is destroyed.
        const ScopedWrapperType wrapper (w.type);
        // New for each wrapper, so values changed in one pass do not spoil the defaults checked in
        // the next.
        TOLVAudioProcessor processor;
        auto& state = processor.parameterState;
        auto* threshold = state.getParameter ("threshold");
        auto* trafo = state.getParameter ("trafoOn");

        InteractiveSlider slider;
        // Declared after the slider, so it is destroyed first, while the slider it is connected to
        // still exists.
        const auto sliderAttachment = makeSliderAttachment (state, "threshold", slider);
        ASSERT_NE (sliderAttachment, nullptr);
        EXPECT_EQ (slider.getMinimum(), -40.0);
        EXPECT_EQ (slider.getMaximum(), 0.0);
        EXPECT_NEAR (slider.getValue(), -18.0, 1e-6);

        // Sent synchronously, so the parameter can be read on the next line. Then the change goes
        // the other way: setValueNotifyingHost takes a value from 0 to 1, so the -30 has to be
        // converted first.
        slider.setValue (-12.0, juce::sendNotificationSync);
        EXPECT_NEAR (threshold->convertFrom0to1 (threshold->getValue()), -12.0, 1e-4);
        threshold->setValueNotifyingHost (threshold->convertTo0to1 (-30.0f));
        EXPECT_NEAR (slider.getValue(), -30.0, 1e-4);

        juce::ToggleButton button;
        const auto buttonAttachment = makeButtonAttachment (state, "trafoOn", button);
        ASSERT_NE (buttonAttachment, nullptr);
        EXPECT_TRUE (button.getToggleState());
        button.setToggleState (false, juce::sendNotificationSync);
        EXPECT_EQ (trafo->getValue(), 0.0f);

        // Under AAX the tag is the parameter's index; under VST3 there must be none.
        const auto tagFor = [&] (juce::RangedAudioParameter* p) { return w.tagged ? juce::var (p->getParameterIndex()) : juce::var(); };
        EXPECT_EQ (tagOf (slider), tagFor (threshold));
        EXPECT_EQ (tagOf (button), tagFor (trafo));
    }
}

#if ! JUCE_DEBUG   // JUCE's attachment asserts on an id that the tree does not have
TEST_F (ControlAttachments, AnUnknownIdConnectsNothingAndTagsNothing)
{
    const ScopedWrapperType wrapper (juce::AudioProcessor::wrapperType_AAX);
    TOLVAudioProcessor processor;
    InteractiveSlider slider;
    slider.setRange (0.0, 1.0);
    slider.setValue (0.25, juce::dontSendNotification);
    // A leftover tag, as from an earlier connection. Its value does not matter, as long as it is
    // gone afterwards.
    slider.getProperties().set (qelAaxAutomation::parameterProperty(), 3);

    const auto attachment = makeSliderAttachment (processor.parameterState, "noSuchParameter", slider);
    // An unknown id still gives an object, so a caller cannot tell the failure from a null result.
    ASSERT_NE (attachment, nullptr);
    EXPECT_EQ (slider.getMaximum(), 1.0);
    EXPECT_EQ (slider.getValue(), 0.25);
    EXPECT_TRUE (tagOf (slider).isVoid()) << "the automation tagging still ran and cleared the old tag";

    juce::TextButton button;
    EXPECT_NE (makeButtonAttachment (processor.parameterState, "noSuchParameter", button), nullptr);
}
#endif

TEST_F (ControlAttachments, CalloutLookAndFeelDrawsNoBoxAndNoBorder)
{
    const auto calloutLookAndFeel = makeTransparentCalloutLookAndFeel();
    ASSERT_NE (dynamic_cast<QelDialog::TransparentCalloutLaf*> (calloutLookAndFeel.get()), nullptr);
    ASSERT_NE (dynamic_cast<QelGlobalLNF*> (calloutLookAndFeel.get()), nullptr);

    juce::Label content;
    content.setSize (120, 60);
    juce::CallOutBox box (content, { 300, 300, 10, 10 }, nullptr);
    box.setLookAndFeel (calloutLookAndFeel.get());
    EXPECT_EQ (calloutLookAndFeel->getCallOutBoxBorderSize (box), 0);

    // Starts fully transparent, so an alpha above 0 must come from the drawing.
    juce::Image image (juce::Image::ARGB, 200, 120, true, juce::SoftwareImageType());
    {
        // The inner block ends the Graphics before the pixels are read.
        juce::Graphics g (image);
        juce::Path outline;
        outline.addRoundedRectangle (10.0f, 10.0f, 180.0f, 100.0f, 8.0f);
        juce::Image cache;
        calloutLookAndFeel->drawCallOutBoxBackground (box, g, outline, cache);
    }
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;

    // Takes the look-and-feel off the box while both still exist, as JUCE expects.
    box.setLookAndFeel (nullptr);
}
} // namespace
