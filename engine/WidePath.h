#pragma once

/** The engine's passes come in two builds of the same code: one for any x86-64
    processor (SSE2) and one for processors with AVX2 and FMA, chosen once when
    the library loads. The wide build only encodes the same operations in wider,
    three-operand instructions with more registers; the engine's sources are
    compiled without contraction into fused multiply-adds, so both builds give
    the same bits. Setting the environment variable TOLV_FORCE_SSE2 (to anything
    but "0") before the library loads keeps every pass on the SSE2 build, so that
    tests can run it on a machine that has AVX2. */
namespace Qelvar::dsp::widePath
{
/** True when the wide build runs: the processor has AVX2 and FMA, and SSE2 is not forced. */
bool chosen() noexcept;

/** True when TOLV_FORCE_SSE2 asked for the SSE2 build. */
bool sse2Forced() noexcept;
} // namespace Qelvar::dsp::widePath

/** A pass entry compiled for AVX2 and FMA processors, with every call inside it
    inlined so that the whole pass takes the wide instructions. */
#define TOLV_WIDE_PASS __attribute__ ((target ("arch=x86-64-v3"), flatten))

/** The same pass entry for any x86-64 processor, inlined the same way. */
#define TOLV_PLAIN_PASS __attribute__ ((flatten))

/** A pass inside a pass (its AVX2 and FMA build, and its build for any x86-64
    processor), kept out of the pass that calls it: a loop that holds many values
    gets the registers to itself instead of sharing them with the whole pass. */
#define TOLV_WIDE_INNER_PASS __attribute__ ((target ("arch=x86-64-v3"), flatten, noinline))
#define TOLV_PLAIN_INNER_PASS __attribute__ ((flatten, noinline))
