#pragma once
// A ball the player does not launch: the player's balls knock it about. Once the last of them has
// ended, the stage waits for every puzzle ball to come to rest (or be taken by a stone) before it is
// judged; each one reports to the success manager when it stops.

#include "engine/Routine.h"
#include "world/DynamicObject.h"

#include <string>

class PuzzleBallObject : public DynamicObject
{
    TS_BEHAVIOUR(PuzzleBallObject)
  public:
    void OnInitObject() override;
    // Watches an active ball until it stops; an inactive one has stopped already.
    void OnCheckIsPuzzleBallStopping();
    // A breakable stone took the ball away.
    void OnCollsionBrokenStone();
    bool bPuzzleBallHasForce() const { return m_bPuzzleBallHasForce; }

    float fCheckVelocity = 0.125f;
    bool m_bPuzzleBallHasForce = true;
    std::string IsPuzzleball = "IsPuzzleBallStopping";

  protected:
    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

  private:
    Routine IsPuzzleBallStopping();
    bool IsStopped() const;
    void OnReportStopped();
};
