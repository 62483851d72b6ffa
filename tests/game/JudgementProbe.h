#pragma once
// Counts what the success manager does: every check for a clear runs the ball-end list first, so
// its count is the number of judgements asked for (while no result window is shown).

#include "game/SuccessManager.h"

struct JudgementProbe
{
    int asked = 0;
    int cleared = 0;
    int failed = 0;

    void OnAsked() { ++asked; }
    void OnCleared() { ++cleared; }
    void OnFailed() { ++failed; }

    void Attach(SuccessManager& success)
    {
        success.m_BallEndFuction.Add(this, &JudgementProbe::OnAsked);
        success.m_SuccessDelegate.Add(this, &JudgementProbe::OnCleared);
        success.m_FailDelegate.Add(this, &JudgementProbe::OnFailed);
    }
};
