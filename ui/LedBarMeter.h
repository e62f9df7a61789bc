#pragma once

#include "processor/MeterSource.h"
#include "ui/AnimationTimer.h"
#include "ui/LedSegments.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** A stereo column pair of 15 LEDs that follows one of the engine's meter values. Every
    16 ms it reads its source, applies the meter's ballistics (per tick, not per elapsed
    time), eases each LED towards its brightness and repaints only when an LED visibly
    changed, so a steady signal costs nothing.

    When the source's publication count stands still for six ticks (about 96 ms: the host
    stopped calling the audio callback) the meter reads its resting value and glides
    there. Once it rests there, dark and settled, its timer stops, so a window without
    audio does not wake the message loop for it; its owner calls `wakeIfSourceMoved` on
    each of its own ticks, and the first new publication brings the meter back in that
    same tick. The meters derive from this and give their `Style`. */
class LedBarMeter : public juce::Component, public AnimationTimer
{
public:
    ~LedBarMeter() override;

    void paint (juce::Graphics& g) override;

    /** When the meter rests and the publication count moved since its last tick, restarts
        the timer and runs a tick at once. Cheap enough for every tick of the owner. */
    void wakeIfSourceMoved();

    /** The value shown after ballistics; channel 0 left, 1 right. */
    float getShownDb (int channel) const noexcept { return channel == 0 ? shownLeftDb : shownRightDb; }
    const LedSegments::Brightness& getBrightness (int channel) const noexcept
    {
        return channel == 0 ? leftBrightness : rightBrightness;
    }
    /** Ticks since the publication count last moved; it stops counting at the stale mark. */
    int getStaleTicks() const noexcept { return staleTicks; }

    static constexpr int staleTickLimit = 6;
    static constexpr int intervalMs = 16;

    /** What sets one meter apart: what it reads, how that moves, and how it looks. */
    struct Style
    {
        LedSegments::Thresholds thresholdsDb;
        /** Where a meter rests, and what it reads while its source is stale. */
        float restingDb;
        /** Lights from threshold 0 downwards as the value falls, drawing segment 0 at the
            top; otherwise upwards from the bottom. */
        bool inverted;
        /** The raw value of a channel from the source. */
        float (*read) (const MeterSource& source, int channel);
        /** The value a reading stands for (readings that are not numbers become a safe one). */
        float (*sanitise) (float db) noexcept;
        /** One tick of ballistics from the shown value towards `db`. */
        float (*follow) (float shownDb, float db) noexcept;
        std::array<juce::Colour, LedSegments::count> litColours;
    };

protected:
    LedBarMeter (const MeterSource& source, const Style& style);

private:
    void timerCallback() override;
    void noteCount();
    bool isAtRest() const noexcept;
    void paintLed (juce::Graphics& g, juce::Rectangle<float> square, float brightness, juce::Colour lit) const;
    int rowOf (int segment) const noexcept;

    const MeterSource& source;
    const Style& style;
    LedSegments::Brightness leftBrightness {};
    LedSegments::Brightness rightBrightness {};
    juce::uint32 lastMeterCount;
    int staleTicks = 0;
    float shownLeftDb;
    float shownRightDb;
};
