/*
 * Supplies LedBarMeter with thresholds, a single colour and the functions that read, limit and
 * smooth the reduction. Both constructors lead to one shared style, built on first use.
 */
#include "ui/GRLedBar.h"

#include "processor/TOLVAudioProcessor.h"
#include "ui/Palette.h"

#include <cmath>

const LedSegments::Thresholds GRLedBar::thresholdsDb { -0.5f, -1.0f,  -2.0f,  -3.0f,  -4.0f,  -5.0f,  -6.0f, -8.0f,
                                                       -10.0f, -12.0f, -14.0f, -16.0f, -18.0f, -20.0f, -24.0f };

namespace
{
float readReduction (const MeterSource& source, int channel)
{
    return source.getGainReductionDb (channel);
}

float limitedOrNone (float db) noexcept
{
    // An infinite or NaN reading counts as no reduction.
    return std::isfinite (db) ? juce::jlimit (GRLedBar::deepestDb, 0.0f, db) : 0.0f;
}

float deepenAtOnceRecoverSlowly (float shownDb, float db) noexcept
{
    // Deeper reduction is a smaller number. With -3 read, a shown -10 moves to -9.4, while a shown
    // -3.2 goes to -3 because jmin stops at the reading.
    return shownDb >= db ? db : juce::jmin (shownDb + GRLedBar::recoveryPerTickDb, db);
}

const LedBarMeter::Style& reductionStyle()
{
    static const LedBarMeter::Style style { GRLedBar::thresholdsDb, 0.0f, true, readReduction, limitedOrNone,
                                            deepenAtOnceRecoverSlowly, [] {
                                                std::array<juce::Colour, LedSegments::count> colours;
                                                colours.fill (Palette::deepTeal);
                                                return colours;
                                            }() };
    return style;
}
} // namespace

// The cast selects the MeterSource constructor; without it this one would delegate to itself.
GRLedBar::GRLedBar (TOLVAudioProcessor& processor) : GRLedBar (static_cast<const MeterSource&> (processor)) {}

GRLedBar::GRLedBar (const MeterSource& s) : LedBarMeter (s, reductionStyle()) {}
