// The knob and fader looks: each knob image at the start, middle and end of the window's
// sweep, a knob without an image (JUCE's own), and the fader thumb along its travel.

#include "SnapshotRegistry.h"

#include "ui/FontMakers.h"
#include "ui/Palette.h"
#include "ui/QelVintarLookAndFeel.h"
#include "ui/VerticalSliderLookAndFeel.h"

namespace
{
// JUCE measures these angles clockwise from the top: 1.25 pi is 225 degrees, at the lower left,
// and 2.75 pi is 495, one turn past 135, at the lower right. The sweep is 270 degrees and its
// middle, 2 pi, points straight up.
constexpr float startAngle = 1.25f * juce::MathConstants<float>::pi;
constexpr float endAngle = 2.75f * juce::MathConstants<float>::pi;
constexpr double positions[] = { 0.0, 0.5, 1.0 };

// Twelve knobs followed by six faders in one array, with a caption for each at the same index.
// resized and paint depend on that order.
class KnobSheet : public juce::Component
{
public:
    KnobSheet()
    {
        // All knobs must be added before the first fader, since resized treats the first knobCount
        // sliders as knobs. The empty type sets no image property.
        for (const auto* type : { "blueBig", "whiteSmall", "black", "" })
            for (const auto position : positions)
                addKnob (type, position);

        for (const auto position : positions)
            addFader (*faderLookAndFeel, {}, position);
        // The same thumb positions again, drawn by the knob look-and-feel from the type property
        // instead of by the fader's own.
        for (const auto position : positions)
            addFader (knobLookAndFeel, "slider", position);

        // Four knob columns and six faders give 4 * 126 + 14 + 6 * 54 = 842 wide; three rows with
        // captions give 3 * 144 + 14 = 446 high.
        setSize (4 * (cell + gap) + gap + 6 * (faderWidth + gap), 3 * (cell + caption + gap) + gap);
    }

    // The look-and-feels are members that the sliders merely point to, so every slider lets go
    // before the members are destroyed.
    ~KnobSheet() override
    {
        for (auto* slider : sliders)
            slider->setLookAndFeel (nullptr);
    }

    void resized() override
    {
        // Knob types in columns, start / middle / end in rows; then six faders.
        for (int i = 0; i < knobCount; ++i)
            sliders[i]->setBounds (gap + (i / 3) * (cell + gap), gap + (i % 3) * (cell + caption + gap), cell, cell);

        // Just right of the fourth knob column: 14 + 4 * 126 = 518. The faders use the full height
        // less margins and caption, 446 - 28 - 18 = 400.
        const auto faderLeft = gap + 4 * (cell + gap);
        for (int i = knobCount; i < sliders.size(); ++i)
            sliders[i]->setBounds (faderLeft + (i - knobCount) * (faderWidth + gap), gap, faderWidth,
                                   getHeight() - 2 * gap - caption);
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (Palette::textCream);
        g.setFont (makeMontserratFont (12.0f));
        for (int i = 0; i < sliders.size(); ++i)
        {
            const auto& bounds = sliders[i]->getBounds();
            // Half a gap wider on each side than the slider, which gives a fader's caption 54
            // instead of 40.
            g.drawText (captions[i], bounds.getX() - gap / 2, bounds.getBottom(), bounds.getWidth() + gap, caption,
                        juce::Justification::centred);
        }
    }

private:
    void addKnob (const juce::String& type, double position)
    {
        auto* knob = addSlider (knobLookAndFeel, juce::Slider::RotaryHorizontalVerticalDrag, type, position);
        knob->setRotaryParameters (startAngle, endAngle, true);
        captions.add ((type.isEmpty() ? juce::String ("no image") : type) + " " + juce::String (position, 1));
        ++knobCount;
    }

    void addFader (juce::LookAndFeel& look, const juce::String& type, double position)
    {
        addSlider (look, juce::Slider::LinearVertical, type, position);
        captions.add ((type.isEmpty() ? juce::String ("fader") : type) + " " + juce::String (position, 1));
    }

    juce::Slider* addSlider (juce::LookAndFeel& look, juce::Slider::SliderStyle style, const juce::String& type,
                             double position)
    {
        auto* slider = sliders.add (std::make_unique<juce::Slider> (style, juce::Slider::NoTextBox));
        // A range of 0 to 1 makes the value equal to the proportion of the travel, so 0.5 is the
        // middle.
        slider->setRange (0.0, 1.0);
        slider->setValue (position, juce::dontSendNotification);
        if (type.isNotEmpty())
            slider->getProperties().set (QelVintarLookAndFeel::knobTypeProperty(), type);
        slider->setLookAndFeel (&look);
        addAndMakeVisible (*slider);
        return slider;
    }

    static constexpr int cell = 112, caption = 18, gap = 14, faderWidth = 40;

    // Must come before the fader look-and-feel, whose initialiser takes an image from it. Both
    // precede the sliders, so they outlive them.
    QelVintarLookAndFeel knobLookAndFeel;
    std::unique_ptr<VerticalSliderLookAndFeel> faderLookAndFeel =
        makeVerticalSliderLookAndFeel (knobLookAndFeel.getKnobImage ("slider"), 0.5f);
    juce::OwnedArray<juce::Slider> sliders;
    juce::StringArray captions;
    int knobCount = 0;
};

const SnapshotRegistration knobs { "knobs", "knob images at the start, middle and end of the sweep; fader thumbs",
                                   [] { return SnapshotScene { std::make_unique<KnobSheet>(), juce::Colour (0xff3a3b3eu) }; } };
} // namespace
