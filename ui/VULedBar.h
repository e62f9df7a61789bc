#pragma once

#include "ui/LedBarMeter.h"

class TOLVAudioProcessor;

/** The output-level meter: fills upwards from -65 dB to -0.5 dB, cream below -10 dB,
    blue above, deep blue at the top. Rises at once and falls about 82 dB per second. */
class VULedBar final : public LedBarMeter
{
public:
    explicit VULedBar (TOLVAudioProcessor& processor);
    explicit VULedBar (const MeterSource& source);

    static const LedSegments::Thresholds thresholdsDb;
    static constexpr float floorDb = -100.0f;
    static constexpr float fallPerTickDb = 1.3125f;
};
