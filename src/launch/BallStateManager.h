#pragma once
// A ball's state. Its flight routine ends the flight when the ball rests after touching something,
// when every target is broken, or after 15 seconds; obstacles may end it too, through EndBallFlying.

#include "engine/Behaviour.h"
#include "launch/lBallStateManager.h"

#include <array>
#include <utility>

class GameObjectParent;
class IBeerbarrel;

class BallManager;

class BallStateManager : public Behaviour, public lBallStateManager
{
    TS_BEHAVIOUR(BallStateManager)
  public:
    static constexpr float kRestAfterSeconds = 1.0f;
    static constexpr float kMaxFlightSeconds = 15.0f;

    OnChangeStateDeleget& ChangeStateDeleget() override { return m_OnChangeStateDeleget; }
    OnVoidDelegate& EndBallFlying() override { return m_EndBallFlying; }
    OnVoidDelegate& EndActionBall() override { return m_EndActionBall; }
    BallState ballState() const override { return m_BallState; }

    void OnChangeStateType(BallState state);
    void OnEndBall();
    float FlyingTime() const { return m_fBallflyingTimer; }

    BallState m_BallState = BallState::BallIdle;
    BallManager* m_lBallManager = nullptr; // on this node
    OnChangeStateDeleget m_OnChangeStateDeleget;
    float m_fBallflyingTimer = 0.0f;
    OnVoidDelegate m_EndBallFlying;
    OnVoidDelegate m_EndActionBall;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    Routine Flying();
    // Inline: the flight asks every physics step and almost always finds the goal known.
    inline IBeerbarrel* BarrelOf(GameObjectParent* goal);
    [[gnu::noinline]] IBeerbarrel* NoteBarrel(GameObjectParent* goal);

    // Goals already cast to their barrel side, by id: the flight asks every physics step, and the
    // cast across the interfaces costs more than the rest of the step's bookkeeping.
    std::array<std::pair<ObjectId, IBeerbarrel*>, 16> m_KnownBarrels{};
    size_t m_iKnownBarrelNext = 0;
};
