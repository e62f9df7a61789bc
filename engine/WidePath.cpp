#include "engine/WidePath.h"

#include <cstdlib>
#include <cstring>

namespace Qelvar::dsp::widePath
{
namespace
{
bool readSse2Forced() noexcept
{
    const auto* value = std::getenv ("TOLV_FORCE_SSE2");
    return value != nullptr && std::strcmp (value, "0") != 0;
}

bool processorIsWide() noexcept
{
    // Asked while the library's statics are made, possibly before the compiler's own probe ran.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
}
} // namespace

// Made on first use: other libraries' statics may ask before this one's are made.
bool chosen() noexcept
{
    static const bool wide = ! sse2Forced() && processorIsWide();
    return wide;
}

bool sse2Forced() noexcept
{
    static const bool forced = readSse2Forced();
    return forced;
}
} // namespace Qelvar::dsp::widePath
