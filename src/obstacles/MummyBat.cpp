#include "obstacles/MummyBat.h"

#include "data/MacroFunction.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "obstacles/Spider.h"

TS_REGISTER(MummyBat, DynamicObject,
            [](TypeBuilder<MummyBat>& t)
            {
                t.Field("m_SpiderWeb", &MummyBat::m_SpiderWeb)
                    .Field("m_HasSpiderWeb", &MummyBat::m_HasSpiderWeb)
                    .Field("m_MovingPointList", &MummyBat::m_MovingPointList);
            })

void MummyBat::OnInitObject()
{
    DynamicObject::OnInitObject();
    if (m_HasSpiderWeb && m_SpiderWeb != nullptr)
    {
        m_SpiderWeb->OnInit();
        m_SpiderWeb->OnFindPuzzleBall();
    }
}

void MummyBat::OnSetPoints(const std::vector<Vector3>& vPoints)
{
    // A new path replaces the old flight at once.
    Tween::StopAll(GetNode());
    const int r = Random::Range(0, 2);
    // A path with no points leaves the bat where it is rather than reading past the end.
    if (!vPoints.empty())
    {
        GetNode()->SetPosition(vPoints[0]);
    }
    m_idx = 0;
    m_EaseType = r == 1 ? Ease::EaseInOutBack : Ease::Linear;
    m_MovingPointList = vPoints;
    OnGotoNextPoint();
}

void MummyBat::OnGotoNextPoint()
{
    const size_t n = m_MovingPointList.size();
    // One point is no path: the bat hovers where it was put.
    if (n < 2)
    {
        return;
    }
    const Vector3& first = m_MovingPointList[0];
    const Vector3& start = m_MovingPointList[static_cast<size_t>(m_idx)];
    // The random source gives its lower bound for an empty range: with the bounds 1 and 0 that is
    // a fixed 1, so every leg bends the same way and a stage plays the same each time.
    const float ox = static_cast<float>(Random::Range(1, 0));
    const float oy = static_cast<float>(Random::Range(1, 0));
    m_Points[0] = start;
    m_Points[1] = (start + first) * 0.5f + Vector3{ox, oy, 0.0f};
    if (static_cast<size_t>(m_idx) + 1 == n)
    {
        m_idx = 0;
        m_Points[2] = first;
    }
    else
    {
        ++m_idx;
        m_Points[2] = m_MovingPointList[static_cast<size_t>(m_idx)];
    }
    Tween::ValueTo(GetNode(), 0.0f, 1.0f, kLegSeconds, m_EaseType)
        .OnUpdate(this, [this](float v) { UpdateGotoNextPoint(v); })
        .OnComplete(this, [this] { OnGotoNextPoint(); });
}

void MummyBat::UpdateGotoNextPoint(float Value)
{
    const Vector2 p =
        MacroFunction::QuadraticCurve(m_Points[0].XY(), m_Points[1].XY(), m_Points[2].XY(), Value);
    GetNode()->SetPosition({p.x, p.y, 0.0f});
}
