#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The one way the window connects a control to a parameter: JUCE's attachment, then
    the control's tag for the automation-click shortcut, so no attached control goes
    untagged. An id the tree does not have gives an attachment that connects nothing
    (JUCE asserts on it in debug builds). Message thread only. */
std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
    makeSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                          juce::Slider& slider);

std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>
    makeButtonAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                          juce::Button& button);
