#pragma once

#include <cstddef>

/** Counts every heap allocation of this test program while a count is open. The
    global operator new and delete of this binary are replaced to do it. */
namespace allocationCounter
{
void startCounting() noexcept;

/** Stops counting and returns the number of allocations since startCounting. */
std::size_t stopCounting() noexcept;
} // namespace allocationCounter
