#pragma once

#include "ui/LedBarMeter.h"

class TOLVAudioProcessor;

/** The gain-reduction meter: fills downwards from -0.5 dB to -24 dB of reduction in deep
    teal. Follows more reduction at once and recovers about 37.5 dB per second. */
class GRLedBar final : public LedBarMeter
{
public:
    explicit GRLedBar (TOLVAudioProcessor& processor);
    explicit GRLedBar (const MeterSource& source);

    static const LedSegments::Thresholds thresholdsDb;
    static constexpr float deepestDb = -60.0f;
    static constexpr float recoveryPerTickDb = 0.6f;
};
