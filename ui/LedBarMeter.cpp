/*
 * Each timer tick reads both channels, replaces stale readings with the resting value, applies the
 * style's ballistics and then eases the LED brightnesses that paint draws. The publication count
 * decides both when readings are stale and when a stopped meter may wake. Source and style are
 * kept by reference, so both must outlive the meter. The timer starts in the constructor and stops
 * itself at rest, after which only wakeIfSourceMoved restarts it.
 */
#include "ui/LedBarMeter.h"

#include <cmath>

namespace
{
// The design stack: 15 cells of 17 px with 14 gaps of 1.5 px; smaller meters scale it down.
constexpr float designCell = 17.0f;
constexpr float designGap = 1.5f;
// 15 * 17 + 14 * 1.5 = 276 px.
constexpr float designHeight = LedSegments::count * designCell + (LedSegments::count - 1) * designGap;
constexpr float ledInset = 0.08f;
constexpr float visibleBrightness = 0.001f;

const juce::Colour unlitColour = juce::Colour (0xff4c4c4cu).withAlpha (0.9f);
} // namespace

LedBarMeter::LedBarMeter (const MeterSource& s, const Style& meterStyle)
    : source (s),
      style (meterStyle),
      lastMeterCount (s.getMeterResetCount()),
      shownLeftDb (meterStyle.restingDb),
      shownRightDb (meterStyle.restingDb)
{
    startTimer (intervalMs);
}

LedBarMeter::~LedBarMeter()
{
    stopTimer();
}

// Called once per tick. The sixth tick in a row without a new count reaches the limit, and that
// same tick already reads the resting value.
void LedBarMeter::noteCount()
{
    const auto count = source.getMeterResetCount();
    if (count != lastMeterCount)
    {
        lastMeterCount = count;
        staleTicks = 0;
    }
    else if (staleTicks < staleTickLimit)
    {
        ++staleTicks;
    }
}

void LedBarMeter::wakeIfSourceMoved()
{
    // The count is compared before the tick runs, because noteCount stores the new one and clears
    // staleTicks.
    if (isTimerRunning() || source.getMeterResetCount() == lastMeterCount)
        return;

    startTimer (intervalMs);
    timerCallback();
}

bool LedBarMeter::isAtRest() const noexcept
{
    // The comparison is exact, so the timer can stop only if the style's follow function lands
    // precisely on restingDb rather than merely approaching it.
    return staleTicks >= staleTickLimit && shownLeftDb == style.restingDb && shownRightDb == style.restingDb;
}

void LedBarMeter::timerCallback()
{
    const auto leftBefore = leftBrightness;
    const auto rightBefore = rightBrightness;

    auto left = style.read (source, 0);
    // A source with one channel shows its left value in both columns.
    auto right = source.getMeterChannelCount() >= 2 ? style.read (source, 1) : left;

    noteCount();
    if (staleTicks >= staleTickLimit)
        left = right = style.restingDb;

    shownLeftDb = style.follow (shownLeftDb, style.sanitise (left));
    shownRightDb = style.follow (shownRightDb, style.sanitise (right));

    const auto& t = style.thresholdsDb;
    // Both results are computed before they are combined; calling inside the || would leave the
    // right column behind whenever the left one changed.
    const bool leftChanged = LedSegments::updateLedSegments (shownLeftDb, t, leftBrightness, style.inverted);
    const bool rightChanged = LedSegments::updateLedSegments (shownRightDb, t, rightBrightness, style.inverted);
    if (leftChanged || rightChanged)
        repaint();

    // Nothing left to follow or fade: wait for the owner to see the count move.
    if (isAtRest() && leftBrightness == leftBefore && rightBrightness == rightBefore)
        stopTimer();
}

int LedBarMeter::rowOf (int segment) const noexcept
{
    // Row 0 is at the top, so segment 0 of a normal meter goes to row 14.
    return style.inverted ? segment : LedSegments::count - 1 - segment;
}

void LedBarMeter::paintLed (juce::Graphics& g, juce::Rectangle<float> square, float brightness,
                            juce::Colour lit) const
{
    g.setColour (unlitColour);
    g.fillRect (square);

    const auto b = juce::jlimit (0.0f, 1.0f, brightness);
    if (b > visibleBrightness)
    {
        // The lit colour is laid over the unlit square: brightness 0.6 gives alpha 153 of 255, so
        // the grey still shows through.
        g.setColour (lit.withAlpha ((juce::uint8) juce::roundToInt (b * 255.0f)));
        g.fillRect (square);
    }
}

void LedBarMeter::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    // One pixel is kept free at each edge and the stack never grows beyond its design size. A
    // height of 140 gives 138 / 276 = 0.5, so cells of 8.5 px and gaps of 0.75 px.
    const auto scale = juce::jmin (juce::jmax (height - 2.0f, 0.0f) / designHeight, 1.0f);
    const auto cell = designCell * scale;
    const auto gap = designGap * scale;
    const auto pitch = cell + gap;

    const auto leftX = (juce::jmax (width - 2.0f, 0.0f) - (2.0f * cell + gap)) * 0.5f + 1.0f;
    const auto rightX = leftX + cell + gap;
    const auto top = (juce::jmax (height - 2.0f, 0.0f) - (LedSegments::count * cell + (LedSegments::count - 1) * gap))
                         * 0.5f
                     + 1.0f;
    const auto side = juce::jmax (cell - 2.0f * ledInset, 0.0f);

    for (int i = 0; i < LedSegments::count; ++i)
    {
        const auto y = top + (float) rowOf (i) * pitch + ledInset;
        const auto lit = style.litColours[(size_t) i];
        paintLed (g, { leftX + ledInset, y, side, side }, leftBrightness[(size_t) i], lit);
        paintLed (g, { rightX + ledInset, y, side, side }, rightBrightness[(size_t) i], lit);
    }
}
