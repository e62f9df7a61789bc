/*
 * Both public functions go through one template, which creates the JUCE attachment and then tags
 * the control with the same parameter id. A new kind of control should take the same route to get
 * its tag.
 */
#include "ui/ControlAttachments.h"

#include "ui/AaxAutomation.h"

namespace
{
template <typename Attachment, typename Control>
std::unique_ptr<Attachment> makeTaggedAttachment (juce::AudioProcessorValueTreeState& state,
                                                  const juce::String& parameterId, Control& control)
{
    // The attachment refers to both the state and the control, so the caller, who owns it, must
    // destroy it before either of them.
    auto attachment = std::make_unique<Attachment> (state, parameterId, control);
    qelAaxAutomation::tagAutomationParameter (control, state, parameterId);
    return attachment;
}
} // namespace

std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
    makeSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                          juce::Slider& slider)
{
    return makeTaggedAttachment<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterId, slider);
}

std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>
    makeButtonAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                          juce::Button& button)
{
    return makeTaggedAttachment<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, parameterId, button);
}
