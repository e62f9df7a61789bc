/*
 * Takes the tracked ids from the parameter table and finds an id's index by comparing text in
 * order.
 */
#include "processor/TrackedParameters.h"

namespace TrackedParameters
{
const std::array<const char*, count> ids = ParameterTable::trackedIds();

int indexOf (juce::StringRef id) noexcept
{
    for (int i = 0; i < count; ++i)
        if (id == juce::StringRef (ids[(size_t) i]))
            return i;
    return -1;
}
} // namespace TrackedParameters
