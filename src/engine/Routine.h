#pragma once
// Timed routines: C++20 coroutines owned by a behaviour and driven by the frame loop.
//
//   Routine Blink()
//   {
//       while (true)
//       {
//           Flip();
//           co_await YieldInstructionCache::SecondsWait(0.4f); // or WaitForSeconds(0.4f)
//       }
//   }
//   StartRoutine("Blink", Blink());
//
// A routine waits with co_await on: NextFrame{} (or nullptr), a WaitForSeconds, a
// WaitForEndOfFrame or a WaitForFixedUpdate. Starting runs its first step at once. A routine that
// stops itself (or whose node is deactivated under it) ends at its next wait; write `co_return`
// right after such a call when the rest of the step must not run.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <new>
#include <utility>

enum class WaitKind
{
    None,
    NextFrame,
    Seconds,
    FixedStep,
    EndOfFrame,
};

struct NextFrame
{
};

// Shared wait objects: waiting on the same object from many routines is fine.
class WaitForSeconds
{
  public:
    explicit WaitForSeconds(float seconds) : m_seconds(seconds) {}
    float Seconds() const { return m_seconds; }

  private:
    float m_seconds;
};

class WaitForEndOfFrame
{
};

class WaitForFixedUpdate
{
};

// Coroutine frames come from free lists by size (64-byte steps up to 4 KB): a routine started
// during play reuses the frame of one that ended, instead of going to the heap each time.
namespace RoutineFrames
{
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;
struct FreeBlock
{
    FreeBlock* next;
};
inline thread_local FreeBlock* t_free[kClasses] = {};

inline void* Allocate(std::size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    return ::operator new(size); // let the sanitizer see every frame
#endif
    const std::size_t c = (size + kStep - 1) / kStep;
    if (c >= kClasses)
    {
        return ::operator new(size);
    }
    if (FreeBlock* b = t_free[c])
    {
        t_free[c] = b->next;
        return b;
    }
    return ::operator new(c* kStep);
}

inline void Free(void* p, std::size_t size) noexcept
{
#if defined(__SANITIZE_ADDRESS__)
    ::operator delete(p);
    return;
#endif
    const std::size_t c = (size + kStep - 1) / kStep;
    if (c >= kClasses)
    {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = t_free[c];
    t_free[c] = b;
}
} // namespace RoutineFrames

class Routine
{
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter
    {
        promise_type* promise;
        WaitKind kind;
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) noexcept
        {
            promise->wait = kind;
            promise->waitSeconds = seconds;
        }
        void await_resume() const noexcept {}
    };

    struct promise_type
    {
        WaitKind wait = WaitKind::None;
        float waitSeconds = 0.0f;

        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { RoutineFrames::Free(p, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { wait = WaitKind::None; }
        void unhandled_exception() noexcept { std::terminate(); }

        WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::NextFrame, 0.0f}; }
        WaitAwaiter await_transform(std::nullptr_t) { return {this, WaitKind::NextFrame, 0.0f}; }
        WaitAwaiter await_transform(const WaitForSeconds& w)
        {
            return {this, WaitKind::Seconds, w.Seconds()};
        }
        WaitAwaiter await_transform(const WaitForSeconds* w)
        {
            return {this, WaitKind::Seconds, w->Seconds()};
        }
        WaitAwaiter await_transform(const WaitForEndOfFrame&) { return {this, WaitKind::EndOfFrame, 0.0f}; }
        WaitAwaiter await_transform(const WaitForEndOfFrame*) { return {this, WaitKind::EndOfFrame, 0.0f}; }
        WaitAwaiter await_transform(const WaitForFixedUpdate&) { return {this, WaitKind::FixedStep, 0.0f}; }
        WaitAwaiter await_transform(const WaitForFixedUpdate*) { return {this, WaitKind::FixedStep, 0.0f}; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o)
        {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // The scheduler takes the coroutine over.
    Handle Release() { return std::exchange(m_handle, {}); }
    bool Valid() const { return static_cast<bool>(m_handle); }

  private:
    explicit Routine(Handle h) : m_handle(h) {}
    void Reset()
    {
        if (m_handle)
        {
            m_handle.destroy();
            m_handle = {};
        }
    }
    Handle m_handle;
};
