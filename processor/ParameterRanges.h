#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The release range: linear from 10 to 100 ms over the lower half of the
    control, then the skewed curve of `skewedBase` from 100 to 1500 ms. */
juce::NormalisableRange<float> makeReleaseRange (const juce::NormalisableRange<float>& skewedBase);

/** The skewed 10 ... 1500 ms base range whose centre is 100 ms. */
juce::NormalisableRange<float> makeSkewedReleaseBase();

/** Output high-pass: a short "off" band at the bottom, then 10 ... 200 Hz
    linear and 200 ... 20000 Hz logarithmic. */
juce::NormalisableRange<float> makeOutputHpfRange();

/** Output low-pass: 10 ... 2000 Hz linear, 2000 ... 20000 Hz logarithmic, then
    a short "off" band at the top. */
juce::NormalisableRange<float> makeOutputLpfRange();
