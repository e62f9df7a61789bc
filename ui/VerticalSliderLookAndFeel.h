#pragma once

#include "ui/FaderThumb.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A fader drawn as nothing but a thumb image centred on the value's position: no
    track, no background, no text box. The thumb is not held inside the slider's
    rectangle, so at either end half of it lies beyond the travel. */
class VerticalSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VerticalSliderLookAndFeel (juce::Image thumb, float scale);

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    const juce::Image& getThumbImage() const noexcept { return thumb.image; }
    float getThumbScale() const noexcept { return thumb.scale; }

private:
    FaderThumb thumb;
};

/** The look-and-feel of the window's faders: `thumb` drawn at `scale` of its pixel size. */
std::unique_ptr<VerticalSliderLookAndFeel> makeVerticalSliderLookAndFeel (juce::Image thumb, float scale);
