#include "obstacles/MummyBat.h"

#include "engine/Node.h"
#include "engine/Tween.h"

#include <algorithm>

TS_REGISTER(MummyBat, DynamicObject, [](TypeBuilder<MummyBat>&) {})

namespace
{
constexpr float FlightSpeed = 2.0f; // world units a second
} // namespace

void MummyBat::OnSetPoints(const std::vector<Vector3>& vPoints)
{
    // A new path replaces the old flight at once.
    Tween::StopAll(GetNode());
    m_MovingPointList = vPoints;
    m_idx = 0;
    // A path with no points leaves the bat where it is rather than reading past the end.
    if (!vPoints.empty())
    {
        GetNode()->SetPosition(vPoints[0]);
    }
    OnGotoNextPoint();
}

void MummyBat::OnGotoNextPoint()
{
    if (m_MovingPointList.size() < 2)
    {
        return;
    }
    const size_t next = (static_cast<size_t>(m_idx) + 1) % m_MovingPointList.size();
    const Vector3 target = m_MovingPointList[next];
    // Two equal points in a row would make a zero-length leg: give it one frame.
    const float seconds =
        std::max(Vector3::Distance(GetNode()->Position(), target) / FlightSpeed, 1.0f / 60.0f);
    Tween::MoveTo(GetNode(), target, seconds)
        .OnComplete(this,
                    [this, next]
                    {
                        m_idx = static_cast<int>(next);
                        OnGotoNextPoint();
                    });
}
