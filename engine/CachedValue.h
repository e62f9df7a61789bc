#pragma once

#include <limits>

namespace Qelvar::dsp
{
/** Remembers the last conversion: asking again for the same input returns the
    stored result without computing it. Starts (and clears) with no input, so
    the first request always computes. */
class CachedValue
{
public:
    template <typename Conversion>
    float get (float input, Conversion&& convert) noexcept
    {
        if (input != lastInput)
        {
            lastResult = convert (input);
            lastInput = input;
        }
        return lastResult;
    }

    void clear() noexcept { lastInput = std::numeric_limits<float>::quiet_NaN(); }

private:
    float lastInput = std::numeric_limits<float>::quiet_NaN();
    float lastResult = 0.0f;
};
} // namespace Qelvar::dsp
