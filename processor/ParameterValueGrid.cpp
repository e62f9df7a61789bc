/*
 * Snaps parameter values to per-parameter grids and compares them there. There are two grids:
 * canonicalNormalisedValue gives a normalised value to store, while quantisePlainValue gives a
 * number that serves for comparison and may be a marker outside the range. parameterValuesMatch
 * converts both of its values to plain ones and compares their quantised forms. The overloads that
 * take the tree only look the parameter up and pass it on, and the pointer versions accept null.
 */
#include "processor/ParameterValueGrid.h"

#include "parameters/ParameterIds.h"

#include <cmath>

namespace
{
namespace id = ParameterIds;

bool isId (juce::StringRef value, const char* candidate) noexcept
{
    return value == juce::StringRef (candidate);
}

bool isOneOf (juce::StringRef value, std::initializer_list<const char*> candidates) noexcept
{
    for (auto* c : candidates)
        if (isId (value, c))
            return true;
    return false;
}

bool isGain (juce::StringRef parameterId) noexcept
{
    return isOneOf (parameterId, { id::inputGain, id::threshold, id::outputGain });
}

bool isSwitchOrChoice (juce::StringRef parameterId) noexcept
{
    return isOneOf (parameterId, { id::safeMode, id::autoRelease, id::trafoOn, id::dualMono, id::autoGainOn,
                                   id::detectorPeak, id::kneeHard, id::mode });
}

/** Nearest integer, a tie going to the even neighbour. */
double roundHalfToEven (double value)
{
    const auto nearest = std::round (value);
    if (std::abs (value - std::trunc (value)) == 0.5)
        return 2.0 * std::round (value * 0.5);
    return nearest;
}

// Also turns -0.0, which rounding -0.04 to a step of 0.1 leaves behind, into plain 0.
double zeroWhenTiny (double value)
{
    return std::abs (value) < 0.05 ? 0.0 : value;
}

/** The grid value of a plain value, or NaN for a parameter edited on its raw grid. */
double canonicalPlainValue (juce::StringRef parameterId, double plain)
{
    if (isGain (parameterId))
        return zeroWhenTiny (roundToStep (plain, 0.1));
    if (isId (parameterId, id::releaseMs) || isId (parameterId, id::scHpf))
        return roundToStep (plain, 1.0);
    if (isOneOf (parameterId, { id::detail, id::drive, id::mix }))
        return roundToStep (plain, 0.01);

    // Everything that rounds below 10 collapses to the single value 0, so the off zone has one
    // stored form.
    if (isId (parameterId, id::outputHpf))
    {
        const auto r = std::round (roundToStep (plain, 1.0));
        return r < 10.0 ? 0.0 : juce::jmin (r, 20000.0);
    }
    if (isId (parameterId, id::outputLpf))
    {
        const auto r = std::round (roundToStep (plain, 1.0));
        // 20001 is the one value for the off zone above 20000; values below 10 are raised to 10.
        return r > 20000.0 ? 20001.0 : juce::jmax (r, 10.0);
    }
    // NaN cannot be mistaken for a grid value, as 0 or -1 could; canonicalNormalisedValue tests
    // for it and then keeps the clamped input.
    return std::nan ("");
}

double normalisedOnRange (const juce::RangedAudioParameter& parameter, double plain)
{
    const auto& range = parameter.getNormalisableRange();
    return juce::jlimit (0.0, 1.0, (double) range.convertTo0to1 ((float) plain));
}
} // namespace

// With a step of 0.1, 0.26 becomes round (2.6) * 0.1, about 0.3.
double roundToStep (double value, double step)
{
    if (! std::isfinite (value) || ! std::isfinite (step) || step <= 0.0)
        return value;
    return std::round (value / step) * step;
}

float canonicalNormalisedValue (const juce::RangedAudioParameter* parameter, juce::StringRef parameterId, float normalised)
{
    const auto clamped = normalised < 0.0f ? 0.0f : juce::jmin (normalised, 1.0f);
    if (parameter == nullptr)
        return clamped;

    const auto& range = parameter->getNormalisableRange();
    const auto grid = canonicalPlainValue (parameterId, (double) range.convertFrom0to1 (clamped));
    if (std::isnan (grid))
        return clamped;

    // A snapped value such as 20001 need not lie within the parameter's own range, so it is
    // limited before it is converted back.
    const auto limited = juce::jlimit ((double) range.start, (double) range.end, grid);
    return juce::jlimit (0.0f, 1.0f, range.convertTo0to1 ((float) limited));
}

double quantisePlainValue (const juce::RangedAudioParameter* parameter, juce::StringRef parameterId, double plain)
{
    // 3.14 becomes 31 / 10 = 3.1, and anything closer to 0 than 0.05 becomes 0.
    if (isGain (parameterId))
        return roundHalfToEven (zeroWhenTiny (plain) * 10.0) / 10.0;
    if (isId (parameterId, id::releaseMs))
        return roundHalfToEven (zeroWhenTiny (plain));

    // Counted in hundredths of the 0 to 6 scale: a normalised 0.5 gives 3.0. Without a parameter
    // there is no range to normalise on, and the value falls through to the two decimals at the
    // end.
    if (parameter != nullptr && isId (parameterId, id::detail))
        return roundHalfToEven (normalisedOnRange (*parameter, plain) * 6.0 * 100.0) / 100.0;
    if (parameter != nullptr && (isId (parameterId, id::drive) || isId (parameterId, id::mix)))
        return roundHalfToEven (normalisedOnRange (*parameter, plain) * 100.0);

    // -1 stands for off. No frequency that is on can equal it, so two values anywhere in the off
    // zone match each other and nothing else.
    if (isId (parameterId, id::outputHpf))
        return roundHalfToEven (plain) < 10.0 ? -1.0 : roundHalfToEven (plain);
    if (isId (parameterId, id::outputLpf))
        return roundHalfToEven (plain) > 20000.0 ? -1.0 : roundHalfToEven (plain);
    if (isId (parameterId, id::scHpf))
    {
        // Gives the frequency in Hz with the same offset as the display text: index 5 gives 14,
        // index 241 and above give 250.
        const auto index = juce::jmin (roundHalfToEven (plain), 241.0);
        return index <= 0.0 ? -1.0 : index + 9.0;
    }
    if (isSwitchOrChoice (parameterId))
        return roundHalfToEven (plain);

    return roundHalfToEven (plain * 100.0) / 100.0;
}

// Gains of -3.04 and -2.96 both become -3.0 and match, while -3.04 and -3.06 fall on different
// sides of a rounding border and do not. The exact comparison works because equal grid points come
// out of the same arithmetic.
bool parameterValuesMatch (const juce::RangedAudioParameter* parameter, juce::StringRef parameterId, float a, float b)
{
    if (parameter == nullptr)
        return std::abs (a - b) <= 1.0e-6f;

    const auto& range = parameter->getNormalisableRange();
    return quantisePlainValue (parameter, parameterId, (double) range.convertFrom0to1 (a))
        == quantisePlainValue (parameter, parameterId, (double) range.convertFrom0to1 (b));
}

// An unknown id gives a null parameter, for which the value is only clamped to 0..1.
float canonicalNormalisedValue (const juce::AudioProcessorValueTreeState& tree, juce::StringRef parameterId, float normalised)
{
    return canonicalNormalisedValue (tree.getParameter (parameterId), parameterId, normalised);
}

double quantisePlainValue (const juce::AudioProcessorValueTreeState& tree, juce::StringRef parameterId, double plain)
{
    return quantisePlainValue (tree.getParameter (parameterId), parameterId, plain);
}

bool parameterValuesMatch (const juce::AudioProcessorValueTreeState& tree, juce::StringRef parameterId, float a, float b)
{
    return parameterValuesMatch (tree.getParameter (parameterId), parameterId, a, b);
}
