#pragma once
// A bat that flies for ever along a looping path of points, one five-second leg a point, each leg a
// curve bent towards the path's first point. It may carry a web with puzzle balls; a bat may also sit
// in a pot and start flying when the pot shatters.

#include "engine/Easing.h"
#include "engine/Math.h"
#include "world/DynamicObject.h"
#include "world/IMummyBat.h"

#include <array>
#include <vector>

class SpiderWeb;

class MummyBat : public DynamicObject, public IMummyBat
{
    TS_BEHAVIOUR(MummyBat)
  public:
    void OnInitObject() override;
    void OnSetPoints(const std::vector<Vector3>& vPoints) override;
    void OnGotoNextPoint();
    void UpdateGotoNextPoint(float Value);
    const std::vector<Vector3>& MovingPoints() const { return m_MovingPointList; }

    static constexpr float kLegSeconds = 5.0f;

    std::vector<Vector3> m_MovingPointList;
    Ease m_EaseType = Ease::EaseInOutBack;
    // A part of this bat's own tree.
    SpiderWeb* m_SpiderWeb = nullptr;
    bool m_HasSpiderWeb = false;
    std::array<Vector3, 3> m_Points{};
    int m_idx = 0;
};
