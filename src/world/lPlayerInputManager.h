#pragma once
// The launch input as the rest of the game sees it.

#include "data/GameDelegates.h"

class GameObjectParent;

// Run with (power-bar fill 0..1, angle in degrees) on every drag update.
using OnTextBuffUpdate = Delegate<float, float>;

class lPlayerInputManager
{
  public:
    virtual ~lPlayerInputManager() = default;
    virtual void OnStartInputBall() = 0;
    virtual void OnStopPlayerInputKey() = 0;
    virtual void OnReStartInputKey() = 0;
    virtual void OnNextBallReady() = 0;
    virtual void OnBallOneAdd(GameObjectParent* ball) = 0;
    // A continue has just added one ball.
    virtual void OnRetryBall() = 0;
    virtual void OnInputEnd() = 0;
    virtual OnTextBuffUpdate& TextBuffUpdate() = 0;
    virtual float fAngle() const = 0;
    // Escape or the pad's back button: drops a shot being aimed (the power being set, or a press
    // in progress) and returns to aiming. False when there was none, so the key may pause instead.
    virtual bool OnCancelShot() { return false; }
    // -1 when the launcher is not being aimed, 0 in the angle phase, 1 while the power is set.
    virtual int AimPhase() const { return -1; }
};
