#pragma once
// The launch input as the stage loader and the UI see it.

class lPlayerInputManager
{
  public:
    virtual ~lPlayerInputManager() = default;
    virtual void OnStopPlayerInputKey() = 0;
    // Windows and buttons let the input run again when the pointer leaves them or they close.
    virtual void OnReStartInputKey() = 0;
    // A continue has just added one ball.
    virtual void OnRetryBall() = 0;
};
