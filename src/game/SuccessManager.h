#pragma once
// The stage's judgement. Grows with the judgement: for now it holds the ball-end callbacks that the
// stage loader empties at every load, and the judgement itself as targets and puzzle balls ask it.

#include "data/GameDelegates.h"
#include "engine/Behaviour.h"

#include <vector>

class Node;

class SuccessManager : public Behaviour
{
    TS_BEHAVIOUR(SuccessManager)
  public:
    OnVoidDelegate& BallEndFuction() { return m_BallEndFuction; }
    // Writes the number of targets being replaced, if any, to the debug log.
    void SetBallEndFuction(const OnVoidDelegate& value);

    // True when the stage has ended (now or earlier), false while it goes on.
    bool OnJugementSuccess();
    // A puzzle ball has come to rest: judge once none of them is moving.
    void OnCheckisPuzzleStopping();

    OnVoidDelegate m_SuccessDelegate;
    OnVoidDelegate m_FailDelegate;
    OnVoidDelegate m_StageEndFuction;
    OnVoidDelegate m_BallEndFuction;
    // The result windows, scene nodes; one of them shown means the stage was judged already.
    std::vector<Node*> m_SuccessAndFailObject;

  private:
    bool OnGameClear();
};
