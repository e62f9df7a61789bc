// Knobs showing their value: the overlay in the value fonts and formats, and the
// companion label at rest and showing the value. The knobs are JUCE's plain rotary
// drawing in the palette's colours.

#include "SnapshotRegistry.h"

#include "ui/FontMakers.h"
#include "ui/InteractiveSlider.h"
#include "ui/Palette.h"

#include <array>

namespace
{
// Gives a knob its style and colours only; range, value and overlay are left to the sheet.
void colourKnob (InteractiveSlider& knob)
{
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setColour (juce::Slider::rotarySliderFillColourId, Palette::accentTeal);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, Palette::controlGrey);
    knob.setColour (juce::Slider::thumbColourId, Palette::textLight);
    knob.setColour (juce::Slider::textBoxTextColourId, Palette::textCream);
}

// Knobs 0 to 4 fill the top row with one overlay case apiece; knobs 5 and 6 stand below, paired
// with names[0] and names[1].
class KnobSheet : public juce::Component
{
public:
    KnobSheet()
    {
        for (auto& knob : knobs)
        {
            colourKnob (knob);
            addAndMakeVisible (knob);
        }

        auto& threshold = knobs[0];
        // The range goes first: a JUCE slider clamps its value to the current range, by default 0
        // to 10, so -18 set before this would land on 0.
        threshold.setRange (-40.0, 0.0);
        threshold.setValue (-18.0);
        threshold.showValueNow();

        auto& release = knobs[1];
        release.setRange (10.0, 2000.0);
        // The fraction is there to be dropped, as the integer display is switched on for this
        // knob.
        release.setValue (250.4);
        release.getProperties().set ("integerDisplay", true);
        release.boldValueText = true;
        release.showValueNow();

        auto& big = knobs[2];
        big.setRange (0.0, 10.0);
        big.setValue (7.5);
        big.getProperties().set ("knob_type", "blueBig");
        big.valueFontHeight = 24.0f;
        big.showValueNow();

        auto& nearZero = knobs[3];
        nearZero.setRange (-1.0, 1.0);
        // At two decimals this rounds to zero while the number itself is still negative.
        nearZero.setValue (-0.001);
        nearZero.showValueNow();

        auto& idle = knobs[4];
        idle.setRange (0.0, 1.0);
        idle.setValue (0.3);

        for (auto* knob : { &knobs[5], &knobs[6] })
        {
            knob->setRange (0.0, 100.0);
            knob->setValue (62.5);
            // The value belongs in the companion label here, so the knob's own overlay is off.
            knob->showValueOverlay = false;
        }
        for (size_t i = 0; i < names.size(); ++i)
        {
            names[i].setText ("Release", juce::dontSendNotification);
            names[i].setJustificationType (juce::Justification::centred);
            names[i].setColour (juce::Label::textColourId, Palette::textCream);
            names[i].setFont (makeMontserratFont (15.0f));
            addAndMakeVisible (names[i]);
            knobs[5 + i].setValueLabel (&names[i]);
        }
        // Only the second pair is flashed; the first keeps its name on show, which gives the two
        // captions their two states.
        knobs[6].flashValueDisplay();

        // Gives 682 by 352. It comes last because the size change calls resized(), which lays out
        // the finished knobs and labels.
        setSize (5 * cell + 2 * margin, 2 * rowHeight + 2 * margin);
    }

    // Members are destroyed in reverse order, so the labels go before the knobs that were given
    // their addresses. Ending the displays here happens while both still exist.
    ~KnobSheet() override
    {
        for (auto& knob : knobs)
            knob.endValueDisplay();
    }

    void resized() override
    {
        // A knob is 110 square in a cell of 130, so 10 is left free on either side.
        for (int i = 0; i < 5; ++i)
            knobs[(size_t) i].setBounds (margin + i * cell + 10, margin, cell - 20, cell - 20);

        for (int i = 0; i < 2; ++i)
        {
            knobs[(size_t) (5 + i)].setBounds (margin + i * cell + 10, margin + rowHeight, cell - 20, cell - 20);
            // The label starts where the knob ends: 16 + 160 + 110 = 286, down to 308. The caption
            // drawn in paint() follows at 310.
            names[(size_t) i].setBounds (margin + i * cell, margin + rowHeight + cell - 20, cell, 22);
        }
    }

    void paint (juce::Graphics& g) override
    {
        static const char* const captions[] = { "two decimals", "integer, bold", "blueBig (Jost)", "-0.001",
                                                "idle" };
        g.setColour (Palette::textMuted);
        g.setFont (makeMontserratFont (12.0f));
        for (int i = 0; i < 5; ++i)
            g.drawText (captions[i], margin + i * cell, margin + cell - 16, cell, 16, juce::Justification::centred);

        g.drawText ("label at rest", margin, margin + rowHeight + cell + 4, cell, 16, juce::Justification::centred);
        // Wider than its cell by 30 on both sides to fit the text, so it is still centred under
        // the second knob.
        g.drawText ("label showing the value", margin + cell - 30, margin + rowHeight + cell + 4, cell + 60, 16,
                    juce::Justification::centred);
    }

private:
    static constexpr int cell = 130, margin = 16, rowHeight = 160;

    std::array<InteractiveSlider, 7> knobs;
    std::array<juce::Label, 2> names;
};

// paint() draws captions but no background, so the scene supplies the colour.
const SnapshotRegistration knobValues { "slider-values", "knobs with their value overlay and companion labels",
                                        [] { return SnapshotScene { std::make_unique<KnobSheet>(), Palette::background }; } };
} // namespace
