#pragma once
// Counts heap allocations made while counting is on. Include from exactly one file per benchmark
// executable: it replaces the global operator new.

#include <atomic>
#include <cstdlib>
#include <new>

namespace AllocationCounter
{
inline std::atomic<long long> g_count{0};
inline std::atomic<bool> g_on{false};

inline void Start()
{
    g_count = 0;
    g_on = true;
}
inline long long Stop()
{
    g_on = false;
    return g_count.load();
}
} // namespace AllocationCounter

void* operator new(std::size_t size)
{
    if (AllocationCounter::g_on.load(std::memory_order_relaxed))
    {
        AllocationCounter::g_count.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
    {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
