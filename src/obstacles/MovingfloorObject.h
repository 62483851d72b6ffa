#pragma once
// A floor that travels between two points. Grows with the moving pieces: the back-and-forth legs
// join it there; for now starting puts it on its first point and marks it as moving.

#include "obstacles/IMovingfloorObject.h"
#include "world/DynamicObject.h"

class MovingfloorObject : public DynamicObject, public IMovingfloorObject
{
    TS_BEHAVIOUR(MovingfloorObject)
  public:
    const std::vector<Vector3>& MovingPoints() const override { return m_MovingPoints; }
    void OnInitMovingVariable(const std::vector<Vector3>& points) override { m_MovingPoints = points; }
    void OnStartMoving() override;
    void OnInitObject() override;

    std::vector<Vector3> m_MovingPoints{Vector3{}, Vector3{}};
    bool m_bInitPos = true;
    float m_fSpeed = 1.0f;
    bool m_bMoving = false; // started in this stage
};
