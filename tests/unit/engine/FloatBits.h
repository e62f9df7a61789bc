#pragma once

#include <cstdint>
#include <cstring>

/** A float's bit pattern and back, for the tests that compare results bit for bit. */
namespace floatBits
{
inline std::uint32_t bitsOf (float x)
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

inline float floatOf (std::uint32_t bits)
{
    float x;
    std::memcpy (&x, &bits, sizeof (x));
    return x;
}
} // namespace floatBits
