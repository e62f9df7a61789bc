#pragma once

#include "processor/TOLVAudioProcessor.h"

#include <gtest/gtest.h>

#include <vector>

/** A processor's live parameters as plain values, and its slots' baselines, for the
    slot and clipboard tests. An unknown id reads as -1000. */
inline float plainOf (TOLVAudioProcessor& processor, const juce::String& id)
{
    auto* parameter = processor.parameterState.getParameter (id);
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : -1000.0f;
}

inline float defaultOf (TOLVAudioProcessor& processor, const juce::String& id)
{
    auto* parameter = processor.parameterState.getParameter (id);
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getDefaultValue()) : -1000.0f;
}

/** Sets a plain value with host notification, as automation does. */
inline void setPlain (TOLVAudioProcessor& processor, const juce::String& id, float plain)
{
    auto* parameter = processor.parameterState.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

inline std::vector<float> baselineOf (const TOLVAudioProcessor& processor, int slot)
{
    std::vector<float> values;
    processor.getSlotBaseValues (slot, values);
    return values;
}
