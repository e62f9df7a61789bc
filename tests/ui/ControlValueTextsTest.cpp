// What the window's knobs and faders show as their value, and typing a value into the
// detail and drive labels: the texts as functions, on the window's real controls, and
// typed through the labels' own editors with real key events.

#include "editor/ControlValueTexts.h"
#include "parameters/ParameterIds.h"
#include "ui/FontMakers.h"
#include "ui/support/DesktopWindow.h"
#include "ui/support/EditorFixture.h"
#include "ui/support/InputEvents.h"
#include "ui/support/Rendering.h"
#include "ui/support/ScopedCommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct TextCase
{
    double value;
    const char* text;
};

void expectTexts (juce::String (*text) (double), std::initializer_list<TextCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ (text (c.value), c.text) << "for " << c.value;
}

struct ProportionCase
{
    const char* text;
    std::optional<double> proportion;   // none: the text reads as nothing
};

// Checks first whether the text was read at all, then the number. ASSERT_EQ returns from this
// helper, so a mismatch there skips the rest of the table but does not end the test that called
// it.
void expectProportions (std::optional<double> (*parse) (const juce::String&), std::initializer_list<ProportionCase> cases)
{
    for (const auto& c : cases)
    {
        const auto got = parse (c.text);
        ASSERT_EQ (got.has_value(), c.proportion.has_value()) << juce::String (c.text).quoted();
        if (got.has_value())
        {
            EXPECT_NEAR (*got, *c.proportion, 1e-12) << juce::String (c.text).quoted();
        }
    }
}
} // namespace

TEST (ControlValueTexts, DecibelsWithOneDecimalAndNeverMinusZero)
{
    expectTexts (ControlValueTexts::decibelText,
                 { { 0.0, "0.0 dB" }, { -0.0, "0.0 dB" }, { -0.04, "0.0 dB" }, { -0.0499, "0.0 dB" }, { 0.04, "0.0 dB" },
                   { -0.05, "-0.1 dB" }, { 0.06, "0.1 dB" }, { -12.34, "-12.3 dB" }, { 12.36, "12.4 dB" },
                   { -45.0, "-45.0 dB" }, { 30.0, "30.0 dB" }, { -18.0, "-18.0 dB" } });
}

// A tie goes to the even neighbour, so 100.5 gives 100 but 101.5 gives 102. Rounding halves up
// would give 101 for the first.
TEST (ControlValueTexts, ReleaseInWholeMillisecondsHalvesToEven)
{
    expectTexts (ControlValueTexts::releaseText,
                 { { 100.0, "100 ms" }, { 100.4, "100 ms" }, { 100.5, "100 ms" }, { 101.5, "102 ms" },
                   { 150.6, "151 ms" }, { 10.0, "10 ms" }, { 1500.0, "1500 ms" }, { -0.04, "0 ms" } });
}

// Both texts take a proportion and limit it to 0 to 1. Detail spans 6 dB: 0.123 times 6 is 0.738,
// shown as 0.74, and 1.7 stops at 6.00. Drive is in percent with ties to even, so 0.125 shows 12
// and 0.135 shows 14.
TEST (ControlValueTexts, FadersShowTheirProportion)
{
    expectTexts (ControlValueTexts::detailText,
                 { { 0.0, "0.00 dB" }, { -0.0, "0.00 dB" }, { -0.3, "0.00 dB" }, { 0.5, "3.00 dB" }, { 1.0, "6.00 dB" },
                   { 1.7, "6.00 dB" }, { 0.123, "0.74 dB" } });
    expectTexts (ControlValueTexts::driveText,
                 { { 0.0, "0%" }, { 0.4, "40%" }, { 1.0, "100%" }, { 1.5, "100%" }, { -0.2, "0%" }, { 0.125, "12%" },
                   { 0.135, "14%" }, { 0.994, "99%" } });
}

// The high-pass reads OFF until its value rounds to 10, so 9.4 is off and 9.5 is not. The low-pass
// reads OFF from 20000.5 up, although other ties go to even and 2000.5 shows 2000. Mix is not
// limited as drive is: 1.2 shows 120%.
TEST (ControlValueTexts, InfoPanelKnobs)
{
    expectTexts (ControlValueTexts::outputHpfText,
                 { { 0.0, "OFF" }, { 9.4, "OFF" }, { 9.5, "10" }, { 10.0, "10" }, { 10.5, "10" }, { 11.5, "12" },
                   { 200.0, "200" }, { 20000.0, "20000" } });
    expectTexts (ControlValueTexts::outputLpfText,
                 { { 20001.0, "OFF" }, { 20000.5, "OFF" }, { 20000.4, "20000" }, { 20000.0, "20000" },
                   { 10.0, "10" }, { 2000.5, "2000" }, { 2001.5, "2002" } });
    expectTexts (ControlValueTexts::mixText,
                 { { 1.0, "100%" }, { 0.5, "50%" }, { 0.0, "0%" }, { 0.125, "12%" }, { 0.135, "14%" },
                   { 1.2, "120%" }, { -0.1, "-10%" } });
}

TEST (ControlValueTexts, TheSameInACommaLocale)
{
    const ScopedCommaLocale comma;
    // Depends on the locales the machine has installed, hence a skip and not a failure.
    if (! comma.isActive())
        GTEST_SKIP() << "no locale with a decimal comma";

    EXPECT_EQ (ControlValueTexts::decibelText (-12.34), "-12.3 dB");
    EXPECT_EQ (ControlValueTexts::detailText (0.123), "0.74 dB");
    // Reading takes a comma or a point alike: 1.5 of 6 dB is 0.25, and 12.5 percent is 0.125.
    EXPECT_EQ (ControlValueTexts::parseDetailProportion ("1,5"), 0.25);
    EXPECT_EQ (ControlValueTexts::parseDriveProportion ("12.5 %"), 0.125);
}

// A number alone or with dB is divided by the 6 dB range, so 3 gives 0.5. A percent sign makes it
// a percentage and outranks dB, so "3 dB%" gives 0.03. Results are limited to 0 to 1. Letter case
// and spaces around or inside the unit do not matter, but a space between digits, an exponent or
// another unit makes the text unreadable.
TEST (ControlValueTexts, TypedDetailIsDecibelsOrPercentOfTheRange)
{
    expectProportions (ControlValueTexts::parseDetailProportion, {
        { "3", 0.5 },       { "3 dB", 0.5 },  { "3dB", 0.5 },   { "3 db", 0.5 },   { " 3 DB ", 0.5 }, { "3 d B", 0.5 },
        { "1,5", 0.25 },    { "50%", 0.5 },   { "50 %", 0.5 },  { "% 50", 0.5 },   { "150%", 1.0 },   { "-20%", 0.0 },
        { "9", 1.0 },       { "-2", 0.0 },    { "0", 0.0 },     { "6 dB", 1.0 },   { "", std::nullopt },
        { "  ", std::nullopt }, { "abc", std::nullopt }, { "dB", std::nullopt }, { "%", std::nullopt },
        { "3 dB%", 0.03 },  { "1e1", std::nullopt }, { "3 4", std::nullopt }, { "3 ms", std::nullopt },
    });
}

// There is no decibel form here: "40" and "40%" both give 0.4, and "40 dB" is refused. Digits
// split by a space or followed by a second point give nothing, rather than the part that could be
// read.
TEST (ControlValueTexts, TypedDriveIsAlwaysPercent)
{
    expectProportions (ControlValueTexts::parseDriveProportion, {
        { "40", 0.4 },   { "40%", 0.4 },  { "40 %", 0.4 },          { " 40 % ", 0.4 },         { "150", 1.0 },
        { "-5", 0.0 },   { "12,5", 0.125 }, { "0", 0.0 },           { "", std::nullopt },      { "%", std::nullopt },
        { "abc", std::nullopt }, { "40 dB", std::nullopt }, { "4 0", std::nullopt }, { "0.4.", std::nullopt },
    });
}

//============================================================================== in the window
namespace
{
class WindowValueTexts : public EditorFixture
{
protected:
    /** Double-clicks the fader as a user does, which opens its label's editor. */
    juce::TextEditor* openLabelEditor (InteractiveSlider& fader, juce::Label& label, DesktopWindow& shown,
                                       InputEvents& events)
    {
        events.doubleClick (fader);
        auto* field = label.getCurrentTextEditor();
        // Null when the double-click opened no editor or the editor could not take the focus.
        // Callers assert on it, since typed keys would otherwise go elsewhere.
        return field != nullptr && shown.focus (*field) ? field : nullptr;
    }

    static void type (InputEvents& events, const juce::String& text)
    {
        // Each character goes in as its own key press, serving as both key code and text, so the
        // editor's handling of input is part of the test.
        for (auto c : text)
            events.pressKey (juce::KeyPress (c, {}, c));
    }

    // A parameter's getValue is a proportion from 0 to 1; this gives it in the parameter's own
    // units, such as 0 to 10 for detail.
    float plainValue (const juce::String& id)
    {
        auto* parameter = processor.parameterState.getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }
};
} // namespace

TEST_F (WindowValueTexts, EveryControlShowsItsText)
{
    struct Case
    {
        InteractiveSlider* slider;
        // In the slider's own units: the detail slider runs to 10, so its 5.0 is half way and
        // shows as 3.00 dB.
        double value;
        const char* text;
    };
    const Case cases[] = {
        { &editor->inputKnob, -0.04, "0.0 dB" },      { &editor->inputKnob, -12.34, "-12.3 dB" },
        { &editor->thresholdKnob, -0.001, "0.0 dB" }, { &editor->thresholdKnob, -18.0, "-18.0 dB" },
        { &editor->outputKnob, -0.04, "0.0 dB" },     { &editor->outputKnob, 29.96, "30.0 dB" },
        { &editor->releaseKnob, 100.5, "100 ms" },    { &editor->releaseKnob, 1500.0, "1500 ms" },
        { &editor->detailSlider, 0.0, "0.00 dB" },    { &editor->detailSlider, 5.0, "3.00 dB" },
        { &editor->detailSlider, 10.0, "6.00 dB" },   { &editor->driveSlider, 0.4, "40%" },
        { &editor->driveSlider, 1.0, "100%" },        { &editor->outputHpfKnob, 0.0, "OFF" },
        { &editor->outputHpfKnob, 9.4, "OFF" },       { &editor->outputHpfKnob, 9.5, "10" },
        { &editor->mixKnob, 0.5, "50%" },             { &editor->mixKnob, 1.0, "100%" },
        { &editor->outputLpfKnob, 20000.4, "20000" }, { &editor->outputLpfKnob, 20000.5, "OFF" },
        { &editor->outputLpfKnob, 20001.0, "OFF" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.slider->getTextFromValue (c.value), c.text) << c.value;

    // As the knob shows it while the user turns it.
    setParameter (ParameterIds::inputGain, -0.04f);
    // Here the value has gone through the parameter to the knob, so the text is made from the
    // number the knob really holds.
    EXPECT_EQ (editor->inputKnob.getTextFromValue (editor->inputKnob.getValue()), "0.0 dB");
}

TEST_F (WindowValueTexts, TheLabelsEditorShowsOnlyTheTypedText)
{
    DesktopWindow shown (*editor);
    InputEvents events (shown);

    for (auto [fader, label] : { std::pair (&editor->detailSlider, &editor->detailLabel),
                                 std::pair (&editor->driveSlider, &editor->driveLabel) })
    {
        SCOPED_TRACE (label->getText());
        auto* field = openLabelEditor (*fader, *label, shown, events);
        ASSERT_NE (field, nullptr);

        // The hold time travels as a property on the label; the 3000 ms waits in the tests below
        // outlast it.
        EXPECT_EQ ((int) label->getProperties()["holdOverrideMs"], 2500);
        EXPECT_TRUE (field->hasKeyboardFocus (false));
        EXPECT_EQ (fader->getLabelPhase(), 0) << "the value display ended";
        EXPECT_EQ (label->getAlpha(), 1.0f);

        const auto text = label->findColour (juce::Label::textColourId);
        // The selection is transparent as well, so selected text must keep the normal text colour,
        // which is checked below.
        for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                         juce::TextEditor::focusedOutlineColourId, juce::TextEditor::highlightColourId })
            EXPECT_EQ (field->findColour (id).getAlpha(), 0) << id;
        EXPECT_EQ (field->findColour (juce::TextEditor::textColourId), text);
        EXPECT_EQ (field->findColour (juce::TextEditor::highlightedTextColourId), text);
        EXPECT_EQ (field->findColour (juce::CaretComponent::caretColourId), text);
        EXPECT_EQ (field->getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_TRUE (field->isCaretVisible());
        EXPECT_TRUE (field->getTextToShowWhenEmpty().isEmpty());

        const auto font = makeMontserratFont (16.0f);
        EXPECT_EQ (field->getFont().getTypefaceName(), font.getTypefaceName());
        EXPECT_EQ (field->getFont().getHeight(), 16.0f);
        EXPECT_EQ (field->getLeftIndent(), 0);
        // Centres the text by hand: a label 20 high with a font 16 high would leave 4, so 2 above
        // the text. Less than 1 counts as 0, which also covers a label lower than its font.
        const auto top = (int) std::round (((float) label->getHeight() - font.getHeight()) / 2.0f);
        EXPECT_EQ (field->getTopIndent(), top >= 1 ? top : 0);

        field->selectAll();
        type (events, "3 dB");
        // The open editor is a child of the label, so rendering the label draws it too.
        const auto image = renderOver (*label, juce::Colours::black);
        keepForLooking (image, "typing-into-" + label->getText());
        EXPECT_GT (countPixelsNear (image, image.getBounds(), text, 40), 20) << "the typed text shows";

        events.pressKey (juce::KeyPress (juce::KeyPress::escapeKey));
        pumpMessages (20);
        EXPECT_EQ (label->getCurrentTextEditor(), nullptr);
    }
}

TEST_F (WindowValueTexts, TypedValuesReachTheParameters)
{
    struct Case
    {
        bool detail;
        const char* typed;
        float expected;   // the parameter's plain value afterwards; NaN: as it was
    };
    // NaN equals nothing, itself included, so the check further down has to ask std::isnan.
    const auto unchanged = std::nanf ("");
    // Detail runs from 0 to 10 for 0 to 6 dB, so a typed 3 becomes 5 and 4.5 becomes 7.5, while 9
    // is beyond the range and stops at 10. Drive runs from 0 to 1, so 40 becomes 0.4 with or
    // without the sign.
    const Case cases[] = {
        { true, "3", 5.0f },      { true, "1,2 dB", 2.0f }, { true, "4.5dB", 7.5f }, { true, "3 db", 5.0f },
        { true, "50%", 5.0f },    { true, "9", 10.0f },     { true, "abc", unchanged },  { true, "-1", 0.0f },
        { false, "40", 0.4f },    { false, "40 %", 0.4f },  { false, "150", 1.0f },  { false, "-5", 0.0f },
        { false, "7.5%", 0.075f }, { false, "x", unchanged },
    };

    DesktopWindow shown (*editor);
    InputEvents events (shown);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        auto& fader = c.detail ? editor->detailSlider : editor->driveSlider;
        auto& label = c.detail ? editor->detailLabel : editor->driveLabel;
        auto* field = openLabelEditor (fader, label, shown, events);
        ASSERT_NE (field, nullptr);
        const auto id = c.detail ? ParameterIds::detail : ParameterIds::drive;
        const auto before = plainValue (id);   // where the double-click left it
        field->selectAll();
        type (events, c.typed);
        events.pressKey (juce::KeyPress (juce::KeyPress::returnKey));
        pumpMessages (20);

        EXPECT_EQ (label.getCurrentTextEditor(), nullptr);
        EXPECT_NEAR (plainValue (id), std::isnan (c.expected) ? before : c.expected, 1e-6f);
        // Holds for refused text as well: after "abc" or "x" the label must also show the
        // unchanged value.
        EXPECT_NE (fader.getLabelPhase(), 0) << "the value shows for the hold time";
        // Longer than the 2500 ms hold, so the label is back to its name before the next case
        // double-clicks the fader.
        settle (3000);
        EXPECT_EQ (label.getText(), c.detail ? "detail" : "drive") << "and the name comes back";
    }
}

TEST_F (WindowValueTexts, EscapeOrAClickElsewhereKeepsTheValue)
{
    DesktopWindow shown (*editor);
    InputEvents events (shown);

    for (bool escape : { true, false })
    {
        SCOPED_TRACE (escape ? "Escape" : "a click elsewhere");
        auto* field = openLabelEditor (editor->driveSlider, editor->driveLabel, shown, events);
        ASSERT_NE (field, nullptr);
        // Read after the editor has opened, so a change made by the double-click is not put down
        // to the typing.
        const auto before = plainValue (ParameterIds::drive);
        field->selectAll();
        type (events, "90");
        if (escape)
            events.pressKey (juce::KeyPress (juce::KeyPress::escapeKey));
        else
            events.click (*editor, { 4.0f, 476.0f });   // the window's bare corner
        pumpMessages (20);
        EXPECT_EQ (editor->driveLabel.getCurrentTextEditor(), nullptr);
        EXPECT_NEAR (plainValue (ParameterIds::drive), before, 1e-6f);
        settle (3000);
    }
}
