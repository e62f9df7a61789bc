#pragma once

#include "processor/TOLVAudioProcessor.h"
#include "support/StateDocuments.h"

#include <map>
#include <stdexcept>

/** Small aids for tests that drive a processor's parameters, slots and state. */
namespace ProcessorStateHelpers
{
inline juce::RangedAudioParameter& parameterOf (TOLVAudioProcessor& processor, const juce::String& id)
{
    auto* parameter = processor.parameterState.getParameter (id);
    if (parameter == nullptr)
        throw std::runtime_error ("no parameter " + id.toStdString());
    return *parameter;
}

/** Sets a plain value as a host or a control would, notifying every listener. */
inline void setPlain (TOLVAudioProcessor& processor, const juce::String& id, float plain)
{
    auto& parameter = parameterOf (processor, id);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (plain));
}

inline float plainOf (TOLVAudioProcessor& processor, const juce::String& id)
{
    auto& parameter = parameterOf (processor, id);
    return parameter.convertFrom0to1 (parameter.getValue());
}

/** Every parameter's normalised value, by id. */
inline std::map<juce::String, float> allValues (TOLVAudioProcessor& processor)
{
    std::map<juce::String, float> values;
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            values[ranged->paramID] = ranged->getValue();
    return values;
}

/** Counts the change messages a processor sends. */
class ChangeCounter : public juce::ChangeListener
{
public:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

inline juce::MemoryBlock savedBlock (TOLVAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline std::unique_ptr<juce::XmlElement> savedDocument (TOLVAudioProcessor& processor)
{
    return StateDocuments::documentOf (savedBlock (processor));
}

inline void restoreBlock (TOLVAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

inline void restoreDocument (TOLVAudioProcessor& processor, const juce::XmlElement& document)
{
    restoreBlock (processor, StateDocuments::blockOf (document));
}
} // namespace ProcessorStateHelpers
