#pragma once

namespace Qelvar::dsp::vectorLog
{
/** std::log (logf) of `count` floats (a multiple of 4, both arrays 16-byte aligned),
    bit for bit the C library's result for every input.

    Where the processor has AVX2 and FMA, the library's logf is its FMA variant: a
    16-entry table and a polynomial in double precision with fused multiply-adds.
    The wide path runs that same algorithm, with the same table, constants and
    fused operations, on four lanes at once (and hands any input outside the
    positive normal floats to the library). Elsewhere each lane calls the library. */
void logOf (const float* in, float* out, int count) noexcept;

/** True when logOf runs the four-lane AVX2 and FMA path (widePath::chosen). */
bool usesWidePath() noexcept;
} // namespace Qelvar::dsp::vectorLog
