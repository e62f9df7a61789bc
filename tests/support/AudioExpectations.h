#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

/** Every sample of every channel from `start` on is bit for bit the same. */
inline void expectIdentical (const juce::AudioBuffer<float>& expected, const juce::AudioBuffer<float>& actual, int start = 0)
{
    ASSERT_EQ (expected.getNumChannels(), actual.getNumChannels());
    ASSERT_EQ (expected.getNumSamples(), actual.getNumSamples());
    for (int ch = 0; ch < expected.getNumChannels(); ++ch)
        for (int i = start; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (expected.getSample (ch, i), actual.getSample (ch, i)) << "channel " << ch << " sample " << i;
}

/** Every sample is `input` times `gain`, bit for bit. */
inline void expectScaledCopy (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, float gain)
{
    ASSERT_EQ (input.getNumChannels(), output.getNumChannels());
    for (int ch = 0; ch < input.getNumChannels(); ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (ch, i), input.getSample (ch, i) * gain) << "channel " << ch << " sample " << i;
}
