/*
 * Measures the peak and RMS level of each channel and formats them as lines of text.
 */
#include "hostkit/AudioStats.h"

#include <cmath>

namespace hostkit
{
ChannelStats measureChannel (const juce::AudioBuffer<float>& audio, int channel)
{
    const auto n = audio.getNumSamples();
    if (n == 0)
        return {};

    // Summed in double, because a float total would lose small squares as it grows over a long
    // buffer.
    double sumOfSquares = 0.0;
    float peak = 0.0f;
    const auto* data = audio.getReadPointer (channel);
    for (int i = 0; i < n; ++i)
    {
        peak = juce::jmax (peak, std::abs (data[i]));
        sumOfSquares += (double) data[i] * data[i];
    }

    // Silence reads as -200 dB instead of minus infinity. A constant 0.5 gives about -6.02 dB for
    // both figures, while a full-scale sine gives 0 dB peak and about -3.01 dB RMS.
    constexpr float floorDb = -200.0f;
    return { juce::Decibels::gainToDecibels (peak, floorDb),
             juce::Decibels::gainToDecibels ((float) std::sqrt (sumOfSquares / n), floorDb) };
}

juce::String describeLevels (const juce::String& title, const juce::AudioBuffer<float>& audio)
{
    juce::String text;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        const auto stats = measureChannel (audio, ch);
        const auto name = audio.getNumChannels() == 1 ? juce::String ("M") : juce::String (ch == 0 ? "L" : "R");
        text << title << " " << name << "  peak " << juce::String (stats.peakDb, 2) << " dBFS  rms "
             << juce::String (stats.rmsDb, 2) << " dBFS\n";
    }
    return text;
}
} // namespace hostkit
