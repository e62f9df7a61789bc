#pragma once

#include "ui/QelGlobalLNF.h"

#include <map>

/** The look-and-feel of the window's knobs: a rotary slider is one knob image, picked by
    the slider's property "knob_type", rotated about its centre to the value's angle and
    fitted into the slider's rectangle. A linear slider of type "slider" is the fader cap
    image at half its pixel size, kept inside the slider's rectangle. Nothing else is
    drawn (no track, no arc, no text box); sliders of any other type, or of a type
    whose image is missing, get JUCE's standard drawing. */
class QelVintarLookAndFeel : public QelGlobalLNF
{
public:
    QelVintarLookAndFeel();
    ~QelVintarLookAndFeel() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    /** The image of a knob type; null for a type without one. */
    juce::Image getKnobImage (const juce::String& knobType) const;

    /** The property that names a slider's knob type. */
    static const juce::Identifier& knobTypeProperty();

private:
    std::map<juce::String, juce::Image> knobImages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QelVintarLookAndFeel)
};
