#pragma once
// A mole under the ground. A passing ball wakes it: it rises while that ball flies, pushing that
// ball up at every touch on the way, waits at the top, and sinks back once that ball's flight ends.
//
//   waiting (UpMole, armable) -> rising (pushes) -> up (still) -> sinking (DownMole) -> waiting
//
// Touches while sinking are ignored: the mole takes a new ball only once it is back at the bottom,
// and it lets go of every ball it forgets, so no old ball's end can start a sink later.

#include "data/NestedEnums.h"
#include "world/StaticObject.h"

class MoleObject : public StaticObject
{
    TS_BEHAVIOUR(MoleObject)
  public:
    using MoleTpye = MoleObjectEnums::MoleTpye;
    static constexpr float m_fDefaltBallMass = 5.0f;

    void OnInitObject() override;
    void OnBallCollsion(BallManager* ball) override;
    void OnAddForceBall();
    void OnChangeMoleState();

    BallManager* RememberedBall() const { return m_BallObject.Get(); }

    MoleTpye m_MoleTpye = MoleTpye::UpMole;
    float m_fMaxY = 0.0f;
    float m_fMinY = 0.0f;
    float m_fupLength = 1.5f;
    bool m_bEnableRoutine = true;
    float m_fUpSpeed = 2.0f;
    bool m_bMoleHadSpring = false;
    float m_fForce = 1000.0f;
    Vector2 m_vForceRot{0.0f, 1.0f};

  protected:
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnDisable() override;

  private:
    Routine ComeupGround();
    void OnForgetBall();
    void OnMoveY(float dy);

    Handle<BallManager> m_BallObject; // a pooled ball: it may be reused while we remember it
};
