// The knob's value texts: what typing a text sets, and what a value shows.

#include "ui/InteractiveSlider.h"
#include "ui/support/ScopedCommaLocale.h"
#include "ui/support/WindowTest.h"

#include <gtest/gtest.h>

namespace
{
class SliderText : public WindowTest
{
protected:
    SliderText()
    {
        slider.setRange (-100.0, 100.0);
        // The range has no interval, so two-decimal values are stored unrounded; its ends are what
        // "150" and "-150" are limited to.
        slider.setValue (1.25, juce::dontSendNotification);
    }

    InteractiveSlider slider;
};

struct RoundTrip
{
    const char* typed;
    double value;       // what the slider holds afterwards
    const char* shown;  // what it shows then
};

// 1.25 is the value before each entry: a bad text leaves it.
const RoundTrip roundTrips[] = {
    { "2.3", 2.3, "2.30" },
    { "0.29", 0.29, "0.29" },
    { "8.2", 8.2, "8.20" },
    { "19.99", 19.99, "19.99" },
    { "-3.456", -3.45, "-3.45" },
    { "12,5", 12.5, "12.50" },
    { " 7 ", 7.0, "7.00" },
    { "-0.001", 0.0, "0.00" },
    { "150", 100.0, "100.00" },
    { "-150", -100.0, "-100.00" },
    { "12.5.1", 1.25, "1.25" },
    { "1e3", 1.25, "1.25" },
    { "5-", 1.25, "1.25" },
    { "3 dB", 1.25, "1.25" },
    { "", 1.25, "1.25" },
};

// Checks parsing and display separately for each row. Rows such as "0.29" catch truncation done in
// binary: 0.29 * 100 is slightly below 29 and would be cut to 0.28, so the typed digits have to be
// cut instead.
void expectRoundTrips (InteractiveSlider& slider, const char* context)
{
    for (const auto& r : roundTrips)
    {
        // A rejected text returns the slider's current value, so each row needs the same known
        // value before it.
        slider.setValue (1.25, juce::dontSendNotification);
        const auto value = slider.getValueFromText (r.typed);
        // The limits are already applied here, before setValue could do it. A negative zero equals
        // 0.0 in this comparison; for "-0.001" the text check below is what rules out a minus
        // sign.
        EXPECT_EQ (value, r.value) << context << ": typing \"" << r.typed << "\"";

        slider.setValue (value, juce::dontSendNotification);
        EXPECT_EQ (slider.getTextFromValue (slider.getValue()), r.shown) << context << ": typing \"" << r.typed << "\"";
    }
}

TEST_F (SliderText, TypedTextsSetTheValueTruncatedToTwoDecimalsAsTyped)
{
    expectRoundTrips (slider, "C locale");
}

TEST_F (SliderText, TypedTextsReadTheSameUnderACommaLocale)
{
    // Has to live until the rows have run. Under such a locale, C parsing functions stop at the
    // dot and read "2.3" as 2.
    const ScopedCommaLocale commaLocale;
    if (! commaLocale.isActive())
        GTEST_SKIP() << "no locale with a decimal comma is installed or can be compiled here";

    // The name's characters stay valid until this call returns, even if getName returns a
    // temporary string.
    expectRoundTrips (slider, commaLocale.getName().toRawUTF8());
}

struct Shown
{
    double value;
    bool integerDisplay;
    const char* text;
};

TEST_F (SliderText, ValuesShowTwoDecimalsOrTheNearestIntegerWithHalvesToEven)
{
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.51 is no tie and gives
    // 3. Values that round to zero lose their minus sign in both modes.
    const Shown cases[] = {
        { -0.001, false, "0.00" },
        { -0.004, false, "0.00" },
        { 1.5, false, "1.50" },
        { -18.0, false, "-18.00" },
        { 2.4, true, "2" },
        { 2.5, true, "2" },
        { 3.5, true, "4" },
        { 2.51, true, "3" },
        { -2.5, true, "-2" },
        { -0.4, true, "0" },
        { 99.6, true, "100" },
    };

    for (const auto& c : cases)
    {
        // Written for every case, false included, because the property stays on the slider from
        // one case to the next.
        slider.getProperties().set ("integerDisplay", c.integerDisplay);
        EXPECT_EQ (slider.getTextFromValue (c.value), c.text) << c.value << (c.integerDisplay ? " as integer" : "");
    }
}

TEST_F (SliderText, AValueToTextFunctionTakesOverTheText)
{
    // Left on to show that the function wins: as an integer the text would be "12". The value
    // 12.25 is exact in binary, a true tie at one decimal, and comes out as 12.2.
    slider.getProperties().set ("integerDisplay", true);
    slider.valueToText = [] (double v) { return juce::String (v, 1) + " ms"; };
    EXPECT_EQ (slider.getTextFromValue (12.25), "12.2 ms");
}

TEST_F (SliderText, TheValueFontFollowsTheKnobTypeAndTheBoldSwitch)
{
    slider.valueFontHeight = 22.0f;
    EXPECT_EQ (slider.valueFont().getTypefaceName(), "Montserrat");
    EXPECT_EQ (slider.valueFont().getTypefaceStyle(), "Medium");
    EXPECT_FLOAT_EQ (slider.valueFont().getHeight(), 22.0f);

    slider.boldValueText = true;
    EXPECT_EQ (slider.valueFont().getTypefaceStyle(), "Bold");

    // The bold switch is still on here, and the height set at the start must survive the change of
    // typeface.
    slider.getProperties().set ("knob_type", "blueBig");
    EXPECT_EQ (slider.valueFont().getTypefaceName(), "Jost");
    EXPECT_FLOAT_EQ (slider.valueFont().getHeight(), 22.0f);
}

TEST_F (SliderText, HasNoTextBoxOfItsOwn)
{
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_TRUE (slider.isTextBoxEditable() == false);
}
} // namespace
