#pragma once
// The launch input as the stage loader sees it.

class lPlayerInputManager
{
  public:
    virtual ~lPlayerInputManager() = default;
    virtual void OnStopPlayerInputKey() = 0;
    // A continue has just added one ball.
    virtual void OnRetryBall() = 0;
};
