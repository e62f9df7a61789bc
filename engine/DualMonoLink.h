#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Which link mode is in force (linked stereo or dual mono) and the 10 ms
    crossfade that delays a switch: the new mode takes over only once the
    crossfade has reached its end, so switching back before that leaves the old
    mode in force. The crossfade value itself is not applied to the audio. */
class DualMonoLink
{
public:
    void prepare (double sampleRate, bool dualMono) noexcept;

    /** Jumps to `dualMono` at once, no relink pending. */
    void snap (bool dualMono) noexcept;

    /** Once per call with the parameter. */
    void retarget (bool dualMono) noexcept;

    /** Advances the crossfade by one sample; true when the pending relink is due now. */
    bool advance() noexcept
    {
        const auto d = crossfade.getNextValue();
        if (! relinkPending)
            return false;
        return pendingMode ? d >= 0.999f : d <= 0.001f;
    }

    /** The relink has been carried out: the pending mode is now in force. */
    void completeRelink() noexcept;

    /** True while the crossfade stands still: advance then changes nothing and returns false (no relink pending). */
    bool rests() const noexcept { return ! relinkPending && ! crossfade.isSmoothing(); }

    bool isDualMono() const noexcept { return linkMode; }
    bool isRelinkPending() const noexcept { return relinkPending; }

private:
    juce::SmoothedValue<float> crossfade;
    bool linkMode = false;
    bool relinkPending = false;
    bool pendingMode = false;
};
