#include "ui/VULedBar.h"

#include "processor/TOLVAudioProcessor.h"
#include "ui/Palette.h"

#include <cmath>

const LedSegments::Thresholds VULedBar::thresholdsDb { -65.0f, -50.0f, -45.0f, -40.0f, -35.0f, -30.0f, -26.0f, -22.0f,
                                                       -18.0f, -15.0f, -12.0f, -10.0f, -7.0f,  -3.0f,  -0.5f };

namespace
{
float readLevel (const MeterSource& source, int channel)
{
    return source.getOutputLevelDb (channel);
}

float finiteOrFloor (float db) noexcept
{
    return std::isfinite (db) ? db : VULedBar::floorDb;
}

float riseAtOnceFallSlowly (float shownDb, float db) noexcept
{
    return db >= shownDb ? db : juce::jmax (shownDb - VULedBar::fallPerTickDb, db);
}

const LedBarMeter::Style& levelStyle()
{
    const auto cream = Palette::textCream;
    const auto blue = Palette::accentBlue;
    static const LedBarMeter::Style style { VULedBar::thresholdsDb,
                                            VULedBar::floorDb,
                                            false,
                                            readLevel,
                                            finiteOrFloor,
                                            riseAtOnceFallSlowly,
                                            { cream, cream, cream, cream, cream, cream, cream, cream, cream, cream,
                                              cream, blue, blue, blue, Palette::deepBlue } };
    return style;
}
} // namespace

VULedBar::VULedBar (TOLVAudioProcessor& processor) : VULedBar (static_cast<const MeterSource&> (processor)) {}

VULedBar::VULedBar (const MeterSource& s) : LedBarMeter (s, levelStyle()) {}
