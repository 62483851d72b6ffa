#pragma once
// Counts heap allocations made while counting is on. Include from exactly one file per benchmark
// executable: it defines malloc and its relatives, so every allocation of the process is seen,
// operator new's as well as Box2D's, OpenSSL's and SDL's (the executable's definitions take
// precedence over libc's for the shared libraries too). They hand over to glibc's own allocator.
// Only the thread that started counting is counted: a frame is the main thread's business.

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <execinfo.h>
#include <unistd.h>

extern "C"
{
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* p, size_t size);
    void* __libc_memalign(size_t alignment, size_t size);
    void __libc_free(void* p);
}

namespace AllocationCounter
{
inline std::atomic<long long> g_count{0};
inline thread_local bool t_on = false;

inline void Start()
{
    g_count = 0;
    t_on = true;
}
inline long long Stop()
{
    t_on = false;
    return g_count.load();
}
// The count so far, counting on.
inline long long Count()
{
    return g_count.load();
}
// With TUMBLESHOT_ALLOC_TRACE set, each counted allocation prints where it came from.
inline void Trace()
{
    static const bool trace = std::getenv("TUMBLESHOT_ALLOC_TRACE") != nullptr;
    thread_local bool inside = false;
    if (!trace || inside)
    {
        return;
    }
    inside = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, 2);
    static const char line[] = "--\n";
    [[maybe_unused]] auto written = ::write(2, line, sizeof line - 1);
    inside = false;
}
inline void Note()
{
    if (t_on)
    {
        g_count.fetch_add(1, std::memory_order_relaxed);
        Trace();
    }
}
} // namespace AllocationCounter

extern "C"
{
    void* malloc(size_t size)
    {
        AllocationCounter::Note();
        return __libc_malloc(size);
    }
    void* calloc(size_t count, size_t size)
    {
        AllocationCounter::Note();
        return __libc_calloc(count, size);
    }
    void* realloc(void* p, size_t size)
    {
        AllocationCounter::Note();
        return __libc_realloc(p, size);
    }
    void free(void* p)
    {
        __libc_free(p);
    }
    void* memalign(size_t alignment, size_t size)
    {
        AllocationCounter::Note();
        return __libc_memalign(alignment, size);
    }
    void* aligned_alloc(size_t alignment, size_t size)
    {
        AllocationCounter::Note();
        return __libc_memalign(alignment, size);
    }
    int posix_memalign(void** out, size_t alignment, size_t size)
    {
        AllocationCounter::Note();
        if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        {
            return EINVAL;
        }
        void* p = __libc_memalign(alignment, size);
        if (p == nullptr && size != 0)
        {
            return ENOMEM;
        }
        *out = p;
        return 0;
    }
}
