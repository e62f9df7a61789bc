#pragma once

#include <juce_core/juce_core.h>

/** What the window's LED meters read: the values the engine publishes at the end of
    every audio block. The processor implements it; tests feed values through their own.

    The count advances with every publication (every processed block, and the reset on
    release), not only on resets: a reader treats an unchanged count as "no new block",
    which is how it notices that the host stopped calling the audio callback.
    Read on the message thread; the values may be one block old or new. */
class MeterSource
{
public:
    virtual ~MeterSource() = default;

    /** Output peak of the last block in dB (floor -100): channel 0 left, any other right. */
    virtual float getOutputLevelDb (int channel) const = 0;

    /** The smallest gain of the last block in dB (0 or negative): channel 0 left, any other right. */
    virtual float getGainReductionDb (int channel) const = 0;

    /** The publication count. */
    virtual juce::uint32 getMeterResetCount() const = 0;

    /** Output channels of the plug-in: below two, a meter's right column repeats the left. */
    virtual int getMeterChannelCount() const = 0;
};
