/*
 * Rewrites the two output filters' old off values in a parameter tree once, then stamps the tree
 * so that later calls leave it alone.
 */
#include "processor/FilterOffMigration.h"

#include "processor/ParameterDocument.h"
#include "parameters/ParameterIds.h"

#include <cmath>

namespace
{
const juce::Identifier versionProperty { "filterOffSentinelsVersion" };
const juce::Identifier valueProperty { "value" };

constexpr float oldHpfOff = 10.0f;
constexpr float oldLpfOff = 20000.0f;
constexpr float tolerance = 0.0001f;

bool isNear (const juce::ValueTree& param, float target)
{
    const auto value = (float) param.getProperty (valueProperty).toString().getDoubleValue();
    // Near 20000 neighbouring floats lie about 0.002 apart, so there a value has to round to
    // exactly 20000 to match; near 10, 10.00005 still does.
    return std::abs (value - target) <= tolerance;
}
} // namespace

void migrateFilterOffSentinels (juce::ValueTree& tree)
{
    if (! tree.isValid() || tree.hasProperty (versionProperty))
        return;

    juce::Array<juce::ValueTree> params;
    collectParamElements (tree, params);

    for (auto& param : params)
    {
        const auto id = param.getProperty ("id").toString();
        if (id == ParameterIds::outputHpf && isNear (param, oldHpfOff))
            param.setProperty (valueProperty, (double) ParameterIds::outputHpfOff, nullptr);
        else if (id == ParameterIds::outputLpf && isNear (param, oldLpfOff))
            param.setProperty (valueProperty, (double) ParameterIds::outputLpfOff, nullptr);
    }

    // Stamped even when nothing matched: otherwise a real 10 Hz set later would turn into off at
    // the next migration.
    tree.setProperty (versionProperty, 1, nullptr);
}
