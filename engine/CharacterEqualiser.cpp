/*
 * Turns three decibel settings into four shelving filters per channel and changes them by fading
 * between two copies, so running coefficients never jump. The crossfade value doubles as the
 * record of which bank runs: 0 is A, 1 is B. `prepare` comes first because the coefficients depend
 * on the sample rate. After that `update` either loads the silent bank or parks the change, since
 * both banks are audible while the fade moves.
 */
#include "engine/CharacterEqualiser.h"

#include "engine/NyquistLimit.h"

#include <cmath>

namespace
{
constexpr double crossfadeSeconds = 0.025;
constexpr float sameValueTolerance = 1.0e-6f;

constexpr double depthHz = 110.0;
constexpr double depthQ = 0.707;
constexpr double toneHz = 550.0;
constexpr double toneQ = 0.55;
constexpr double clarityHz = 3000.0;
constexpr double clarityQ = 0.5;

/** 0 at -100 dB and below. */
float gainFactor (float decibels) noexcept { return juce::Decibels::decibelsToGain (decibels); }

/** The four shelves in processing order: depth low shelf, the two halves of the
    tone tilt around 550 Hz, and the clarity high shelf. */
std::array<juce::IIRCoefficients, 4> shelvesFor (double sampleRate, const CharacterEqualiser::Settings& s) noexcept
{
    using C = juce::IIRCoefficients;
    using Qelvar::dsp::belowNyquist;
    // A tone of +6 dB becomes -3 dB well below 550 Hz and +3 dB well above it, so the spread
    // between the two ends equals the setting.
    const auto halfTone = s.toneDb / 2.0f;
    return { C::makeLowShelf (sampleRate, belowNyquist (depthHz, sampleRate), depthQ, gainFactor (s.depthDb)),
             C::makeLowShelf (sampleRate, belowNyquist (toneHz, sampleRate), toneQ, gainFactor (-halfTone)),
             C::makeHighShelf (sampleRate, belowNyquist (toneHz, sampleRate), toneQ, gainFactor (halfTone)),
             C::makeHighShelf (sampleRate, belowNyquist (clarityHz, sampleRate), clarityQ, gainFactor (s.clarityDb)) };
}

// A NaN in `last` counts as different, so the first `update` takes the change path whatever its
// settings are.
bool isCloseTo (float last, float next) noexcept
{
    return std::isfinite (last) && std::abs (next - last) <= sameValueTolerance;
}
} // namespace

void CharacterEqualiser::prepare (double newSampleRate, const Settings& settings) noexcept
{
    sampleRate = newSampleRate;
    crossfade.reset (newSampleRate, crossfadeSeconds);
    reset (settings);
}

void CharacterEqualiser::reset (const Settings& settings) noexcept
{
    setBank (false, settings);
    setBank (true, settings);
    // The value 0 and `nextIsB` belong together: A is heard, so the next load has to go to B.
    crossfade.setCurrentAndTargetValue (0.0f);
    nextIsB = true;
}

void CharacterEqualiser::update (const Settings& settings) noexcept
{
    // `lastApplied` moves only with an accepted change, so tiny steps add up: near 0 dB, steps of
    // 0.4e-6 pass unnoticed twice and the third, 1.2e-6 away, triggers a load.
    if (! isLastApplied (settings))
    {
        lastApplied = settings;
        if (crossfade.isSmoothing())
        {
            // The newest change replaces any that waited: one load when the crossfade ends.
            pending = settings;
            loadPending = true;
        }
        else
        {
            // Loaded at once, the newest settings supersede any that still waited.
            loadPending = false;
            loadBank (settings);
        }
    }

    // Kept outside the change test, because the waiting settings already equal `lastApplied` and a
    // later call with the same values must still load them.
    if (loadPending && ! crossfade.isSmoothing())
    {
        loadPending = false;
        loadBank (pending);
    }
}

bool CharacterEqualiser::runningBankRests (int first, int second) noexcept
{
    const auto bankB = crossfade.getCurrentValue() >= 0.5f;
    for (const auto channel : { first, second })
        for (auto& filter : bankB ? channels[(size_t) channel].b : channels[(size_t) channel].a)
        {
            // StereoBiquad::passesUnchanged, one channel at a time.
            const auto* c = filter.coefficientArray();
            // Equal numerator and denominator coefficients give a response of exactly 1, but state
            // left from earlier audio would still ring out, so both state values must be 0 too.
            if (! (c[0] == 1.0f && c[1] == c[3] && c[2] == c[4] && filter.firstState() == 0.0f && filter.secondState() == 0.0f))
                return false;
        }
    return true;
}

bool CharacterEqualiser::isLastApplied (const Settings& s) const noexcept
{
    return isCloseTo (lastApplied.toneDb, s.toneDb) && isCloseTo (lastApplied.clarityDb, s.clarityDb)
           && isCloseTo (lastApplied.depthDb, s.depthDb);
}

void CharacterEqualiser::loadBank (const Settings& settings) noexcept
{
    // Callers make sure the fade rests, so this bank is silent while it is rewritten. After a
    // reset the first load fills B and ramps 0 to 1, the second fills A and ramps 1 to 0.
    setBank (nextIsB, settings);
    crossfade.setTargetValue (nextIsB ? 1.0f : 0.0f);
    nextIsB = ! nextIsB;
}

void CharacterEqualiser::setBank (bool bankB, const Settings& settings) noexcept
{
    const auto shelves = shelvesFor (sampleRate, settings);
    for (auto& channel : channels)
    {
        auto& bank = bankB ? channel.b : channel.a;
        for (size_t i = 0; i < bank.size(); ++i)
        {
            bank[i].setCoefficients (shelves[i]);
            // The old state stems from the bank's previous run and other coefficients.
            bank[i].reset();
        }
    }
}
