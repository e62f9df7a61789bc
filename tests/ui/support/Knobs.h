#pragma once

#include "ui/InteractiveSlider.h"

/** Puts a knob into `parent` as the window would: a vertical-drag rotary over a range,
    at a value, at `bounds`. */
inline void placeKnob (InteractiveSlider& knob, juce::Component& parent, juce::Rectangle<int> bounds,
                       juce::Range<double> range, double value)
{
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setRange (range, 0.0);
    knob.setValue (value, juce::dontSendNotification);
    knob.setBounds (bounds);
    parent.addAndMakeVisible (knob);
}
