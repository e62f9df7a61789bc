#pragma once

#include <array>
#include <cstdint>

/** Four single-period tables of smooth, band-limited random waveforms that the
    v3 stage reads slowly to vary its saturation: zero mean, peak exactly 1,
    a shallower trough, and continuous across the wrap. */
namespace driftWavetables
{
inline constexpr int tableSize = 2048;
inline constexpr int numTables = 4;

using Table = std::array<float, tableSize>;

/** Table `index` (0 ... 3). The tables are computed once, when first asked for. */
const Table& get (int index) noexcept;

/** Advances `phase` by `increment` (wrapping at 2^32) and reads the table there,
    interpolating linearly between neighbouring points; the top 11 bits index the
    table and the low 21 bits are the fraction. */
inline float read (std::uint32_t& phase, std::uint32_t increment, const Table& table) noexcept
{
    phase += increment;
    const auto index = phase >> 21;
    const auto fraction = (float) (phase & 0x1fffffu) * (1.0f / 2097152.0f);
    const auto here = table[index];
    const auto next = table[(index + 1) & (tableSize - 1)];
    return here + (next - here) * fraction;
}
} // namespace driftWavetables
