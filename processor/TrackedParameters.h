#pragma once

#include "parameters/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>

/** The parameters whose changes the A/B slots track, in their fixed order: index i
    is bit i of a changed mask and entry i of a baseline. The bypass is not one of
    them: it belongs to the instance, not to a slot. */
namespace TrackedParameters
{
inline constexpr int count = ParameterTable::trackedCount;

extern const std::array<const char*, count> ids;

/** The index of `id` among the tracked ids, or -1. Allocates nothing. */
int indexOf (juce::StringRef id) noexcept;
} // namespace TrackedParameters
