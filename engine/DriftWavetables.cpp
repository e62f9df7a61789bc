/*
 * Builds the wavetables by summing the cosine harmonics of each recipe, removing the mean and
 * scaling the highest point to 1. get triggers this work through a static object and afterwards
 * only hands out references. The sums run in double and are rounded to float once, at the end.
 */
#include "engine/DriftWavetables.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
struct Partial
{
    int harmonic;
    double amplitude;
    double phase;
};

constexpr int numPartials = 10;
using Recipe = std::array<Partial, numPartials>;

// Ten harmonics each, amplitudes falling roughly as 1 / h^0.6 and phases at
// random: fourteen zero crossings per period, a trough between -0.86 and -0.82
// once the peak is scaled to 1, RMS 0.40 to 0.43, and steps under 0.015 between points.
constexpr std::array<Recipe, driftWavetables::numTables> recipes { {
    { { { 1, 0.5169, 2.8806 }, { 2, 0.3265, 5.7911 }, { 3, 0.3834, 1.6970 }, { 4, 0.1822, 4.8533 }, { 5, 0.1703, 3.0628 },
        { 6, 0.2208, 3.6409 }, { 7, 0.1216, 2.7323 }, { 8, 0.2472, 1.7131 }, { 9, 0.2426, 2.0396 }, { 10, 0.1004, 5.0401 } } },
    { { { 1, 0.5127, 1.5658 }, { 2, 0.3798, 1.7939 }, { 3, 0.2705, 3.7140 }, { 4, 0.4241, 4.3604 }, { 5, 0.2040, 0.0976 },
        { 6, 0.3317, 0.3491 }, { 7, 0.3093, 5.1438 }, { 8, 0.1947, 4.3611 }, { 9, 0.1137, 0.5904 }, { 10, 0.2233, 4.6393 } } },
    { { { 1, 0.5867, 3.0650 }, { 2, 0.2348, 5.7890 }, { 3, 0.4073, 3.4318 }, { 4, 0.3263, 3.9314 }, { 5, 0.2365, 2.9703 },
        { 6, 0.1240, 0.6903 }, { 7, 0.2445, 3.8830 }, { 8, 0.1872, 2.7028 }, { 9, 0.1826, 5.5690 }, { 10, 0.2387, 0.6513 } } },
    { { { 1, 0.3117, 5.2167 }, { 2, 0.3649, 4.4591 }, { 3, 0.2834, 2.6425 }, { 4, 0.3909, 3.7963 }, { 5, 0.1930, 3.6809 },
        { 6, 0.1853, 0.3679 }, { 7, 0.2527, 5.1004 }, { 8, 0.2098, 4.5325 }, { 9, 0.1864, 5.2182 }, { 10, 0.2260, 1.4342 } } },
} };

driftWavetables::Table makeTable (const Recipe& recipe)
{
    std::array<double, driftWavetables::tableSize> values {};
    for (size_t n = 0; n < values.size(); ++n)
    {
        // Point 2048 would equal point 0 because the harmonics are whole numbers. That is what
        // lets read interpolate from the last point back to the first without a jump.
        const auto position = juce::MathConstants<double>::twoPi * (double) n / (double) values.size();
        for (const auto& partial : recipe)
            values[n] += partial.amplitude * std::cos ((double) partial.harmonic * position + partial.phase);
    }

    double mean = 0.0;
    for (const auto v : values)
        mean += v;
    mean /= (double) values.size();

    // This is the highest positive value, not the largest magnitude, so the scaled trough depends
    // on the recipe. A recipe needs a nonzero amplitude, or the division below has a zero peak.
    double peak = 0.0;
    for (auto& v : values)
    {
        // The mean has to go before the comparison: a peak taken earlier would leave the table's
        // top off 1 by the scaled mean.
        v -= mean;
        peak = std::max (peak, v);
    }

    driftWavetables::Table table {};
    for (size_t n = 0; n < table.size(); ++n)
        table[n] = (float) (values[n] / peak);
    return table;
}

struct AllTables
{
    AllTables()
    {
        for (size_t i = 0; i < tables.size(); ++i)
            tables[i] = makeTable (recipes[i]);
    }

    std::array<driftWavetables::Table, driftWavetables::numTables> tables;
};
} // namespace

const driftWavetables::Table& driftWavetables::get (int index) noexcept
{
    // Initialised on the first call, under the language's guard for concurrent callers. That call
    // evaluates 4 x 2048 x 10 cosines and takes far longer than later ones.
    static const AllTables all;
    // An index outside the range gets the nearest table: -1 reads table 0 and 7 reads table 3.
    return all.tables[(size_t) juce::jlimit (0, numTables - 1, index)];
}
