#pragma once
// A floor that shuttles between its two points, carrying whatever the loader put on it as a child.
// Legs are linear move tweens of the node; the kinematic body follows the node by velocity, so a
// rider standing on it is carried. Every leg lasts its distance x 0.5 x m_fSpeed seconds.

#include "engine/Object.h"
#include "world/DynamicObject.h"
#include "world/IMovingfloorObject.h"

#include <vector>

class MovingfloorObject : public DynamicObject, public IMovingfloorObject
{
    TS_BEHAVIOUR(MovingfloorObject)
  public:
    const std::vector<Vector3>& MovingPoints() const override { return m_MovingPoints; }
    void OnInitMovingVariable(const std::vector<Vector3>& points) override { m_MovingPoints = points; }
    void OnStartMoving() override;
    void OnInitObject() override;

    void OnEndMovePage();
    void OnTimerCaculation();
    float MovingTimer() const { return m_MovingTimer; }

    // Seconds for a leg from `pos` to `target`; never negative.
    static float LegSeconds(Vector3 pos, Vector3 target, float speed);

    float m_fSpeed = 1.0f;
    std::vector<Vector3> m_MovingPoints{Vector3{}, Vector3{}};
    float m_MovingTimer = 0.0f;
    std::vector<Handle<GameObjectParent>> m_HasGameParent;
    bool m_bInitChildObject = false;
    bool bGotoTwoPosition = true;
    bool m_bInitPos = true;
    bool m_bMoving = false; // started in this stage

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    bool HasPath() const;
};
