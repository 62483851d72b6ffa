#pragma once
// The effect an obstacle plays over a ball it destroys. The obstacle shows the effect node at the
// ball, sets the ball and starts it; the animation's end event then ends the ball's flight.

#include "engine/Behaviour.h"

class Animator;
class SpriteRenderer;
class BallManager;

class BallDestoryEffect : public Behaviour
{
    TS_BEHAVIOUR(BallDestoryEffect)
  public:
    void OnAniInit();
    void OnDestoryEffectEnd();
    void OnDestoryOtherBallEffectEnd();

    BallManager* ballManager() const { return m_BallManager.Get(); }
    void SetballManager(BallManager* ball) { m_BallManager = Handle<BallManager>(ball); }

    // Parts of this effect's own tree.
    Animator* m_EffectAni = nullptr;
    SpriteRenderer* m_EffectSprite = nullptr;

  private:
    Handle<BallManager> m_BallManager; // a pooled ball: it may go back before the effect ends
};
