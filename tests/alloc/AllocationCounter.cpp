/*
 * Replaces the global new and delete operators so that a test can count the heap allocations made
 * between startCounting and stopCounting. The operators shown pass through two helpers that count
 * and then allocate. The counter is shared by all threads, so allocations from other threads in
 * that span count too, while direct calls to malloc do not.
 */
#include "alloc/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> counting { false };
std::atomic<std::size_t> allocations { 0 };

void* allocate (std::size_t size)
{
    // Counted before the attempt, so a failed allocation is included.
    if (counting.load (std::memory_order_relaxed))
        allocations.fetch_add (1, std::memory_order_relaxed);
    // malloc may return null for 0 bytes, which would look like a failure, so 1 byte is requested
    // instead.
    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (counting.load (std::memory_order_relaxed))
        allocations.fetch_add (1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t> (alignment);
    // Rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at 64 become
    // 128. A size of 0 stays 0 and is replaced by one full alignment below.
    const auto rounded = (size + align - 1) / align * align;
    if (auto* memory = std::aligned_alloc (align, rounded == 0 ? align : rounded))
        return memory;
    throw std::bad_alloc();
}
} // namespace

namespace allocationCounter
{
void startCounting() noexcept
{
    // Zeroed before counting starts; the other order could wipe out an allocation already counted.
    allocations.store (0);
    counting.store (true);
}

std::size_t stopCounting() noexcept
{
    counting.store (false);
    return allocations.load();
}
} // namespace allocationCounter

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    // The helper reports failure by throwing, but this form must return null, so the exception
    // ends here.
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }

// free releases memory from both malloc and aligned_alloc, so each form of delete can ignore its
// size and alignment.
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete (void* memory, const std::nothrow_t&) noexcept { std::free (memory); }
void operator delete[] (void* memory, const std::nothrow_t&) noexcept { std::free (memory); }
void operator delete (void* memory, std::align_val_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::align_val_t) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t, std::align_val_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t, std::align_val_t) noexcept { std::free (memory); }
