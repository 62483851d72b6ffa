#include "engine/FramePacer.h"

#include "engine/Scene.h"
#include "engine/Time.h"

#include <algorithm>

namespace
{
// Rounding in the clock must not turn a whole frame into a frame and a crumb.
constexpr double kSlack = 1e-6;
} // namespace

FramePacer::FramePacer(IFrameClock& clock) : m_clock(clock), m_last(clock.Now()) {}

bool FramePacer::Tick(Scene& scene)
{
    const double now = m_clock.Now();
    const double elapsed = now - m_last;
    const int cap = m_cap >= 0 ? m_cap : Time::TargetFrameRate();
    const double target = cap > 0 ? 1.0 / cap : 0.0;
    if (elapsed + kSlack < target)
    {
        // vsync usually holds us; this keeps the target rate where it does not.
        m_clock.Wait(target - elapsed);
        return false;
    }
    const double frame = Time::kHeadlessFrame;
    const double owed = std::min(m_owed + elapsed, static_cast<double>(Time::kMaximumDeltaTime));
    const int due = static_cast<int>((owed + kSlack) / frame);
    if (due == 0)
    {
        // A cap above 60: nothing changes before the next game frame, so sleep until then.
        m_clock.Wait(frame - owed);
        return false;
    }
    m_last = now;
    m_owed = std::max(0.0, owed - due * frame);
    for (int i = 0; i < due; ++i)
    {
        if (m_beforeFrame)
        {
            m_beforeFrame(now - m_owed - (due - 1 - i) * frame);
        }
        scene.Frame(Time::kHeadlessFrame, i + 1 == due);
        ++m_frames;
    }
    return true;
}

void FramePacer::Resync()
{
    // One game frame is due at once (it reads the window's news); none of the time before it is.
    m_last = m_clock.Now() - Time::kHeadlessFrame;
    m_owed = 0.0;
}
