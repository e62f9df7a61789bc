#include "ui/VerticalSliderLookAndFeel.h"

VerticalSliderLookAndFeel::VerticalSliderLookAndFeel (juce::Image thumbImage, float thumbScale)
    : thumb { std::move (thumbImage), thumbScale }
{
}

void VerticalSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int, int width, int, float sliderPos,
                                                  float, float, juce::Slider::SliderStyle, juce::Slider&)
{
    thumb.draw (g, (float) x, (float) width, sliderPos - thumb.drawnHeight() * 0.5f);
}

std::unique_ptr<VerticalSliderLookAndFeel> makeVerticalSliderLookAndFeel (juce::Image thumb, float scale)
{
    return std::make_unique<VerticalSliderLookAndFeel> (std::move (thumb), scale);
}
