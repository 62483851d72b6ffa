#pragma once
// A rock: any moving hit wears it down, even a straight drop, and a puzzle ball shatters it at once.

#include "obstacles/BreakableStone.h"

class BoxCollider2D;

class Stage3BrokenRock : public BreakableStone
{
    TS_BEHAVIOUR(Stage3BrokenRock)
  public:
    Stage3BrokenRock() : BreakableStone(Rules{.bAnyVelocityDamages = true, .bPuzzleBallShatters = true}) {}
    void OnBallCollsion(BallManager* BallObject) override;
    void OnObjectCollsion(DynamicObject* BallObject) override;
    // Set up for a stage without registering (a rock carried by something that registers it).
    void OnInitMovingHasObject();

    // A part of this rock's own tree.
    BoxCollider2D* m_BoxCollider = nullptr;

  protected:
    void OnSetColliders(bool enabled) override;

  private:
    void OnLogVelocity(DynamicObject* BallObject);
};
