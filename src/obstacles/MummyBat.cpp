#include "obstacles/MummyBat.h"

#include "engine/Node.h"

TS_REGISTER(MummyBat, DynamicObject, [](TypeBuilder<MummyBat>&) {})

void MummyBat::OnSetPoints(const std::vector<Vector3>& vPoints)
{
    m_MovingPointList = vPoints;
    m_idx = 0;
    // A path with no points leaves the bat where it is rather than reading past the end.
    if (!vPoints.empty())
    {
        GetNode()->SetPosition(vPoints[0]);
    }
}
