#pragma once
// A door panel that spins shut and open again on its animation. While it closes, the clip calls
// OnColliderSize at each step of the swing and the box grows through m_ColliderSize; opening
// switches the box off. The clip's collider-size track carries the same sizes between those steps.

#include "engine/Math.h"
#include "world/StaticObject.h"

#include <vector>

class Animator;
class BoxCollider2D;

class RotationWall : public StaticObject
{
    TS_BEHAVIOUR(RotationWall)
  public:
    void OnInitObject() override;

    void OnSetTimerCloseDoor();
    void OnCloseDoor();
    void OnColliderSize();
    void OnOpenDoor();
    void OnTimerCloseDoor();

    // On this node.
    Animator* m_WallSpringAnimator = nullptr;
    BoxCollider2D* m_BoxCollider = nullptr;
    std::vector<Vector2> m_ColliderSize;
    int m_iColliderSizeIdx = 0;
};
