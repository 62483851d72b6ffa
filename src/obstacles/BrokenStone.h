#pragma once
// A stone that cracks under side hits and shatters into five pieces; it takes away a puzzle ball
// that touches it.

#include "obstacles/BreakableStone.h"

#include <vector>

class CapsuleCollider2D;

class BrokenStone : public BreakableStone
{
    TS_BEHAVIOUR(BrokenStone)
  public:
    BrokenStone() : BreakableStone(Rules{}) {}
    void OnObjectCollsion(DynamicObject* BallObject) override;

    std::vector<CapsuleCollider2D*> m_CapsuleColliders; // all of the node's, found at creation

  protected:
    void Awake() override;
    void OnSetColliders(bool enabled) override;
};
