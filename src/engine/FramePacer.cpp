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
    const double target = 1.0 / std::max(1, Time::TargetFrameRate());
    if (elapsed + kSlack < target)
    {
        // vsync usually holds us; this keeps the target rate where it does not.
        m_clock.Wait(target - elapsed);
        return false;
    }
    m_last = now;
    const double frame = Time::kHeadlessFrame;
    m_owed = std::min(m_owed + elapsed, static_cast<double>(Time::kMaximumDeltaTime));
    const int due = static_cast<int>((m_owed + kSlack) / frame);
    if (due == 0)
    {
        return false;
    }
    m_owed = std::max(0.0, m_owed - due * frame);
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
