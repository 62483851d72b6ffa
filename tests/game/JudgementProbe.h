#pragma once
// Counts what the success manager does: every check for a clear runs the ball-end list first, so
// its count is the number of judgements asked for (while no result window is shown).

#include "game/SuccessManager.h"

struct JudgementProbe
{
    int asked = 0;
    int cleared = 0;
    int failed = 0;
    SuccessManager* success = nullptr;

    void OnAsked() { ++asked; }
    void OnCleared() { ++cleared; }
    void OnFailed() { ++failed; }
    // The stage end empties the ball-end list; back in it, the later asks are counted as well.
    void OnStageEnd() { success->m_BallEndFuction.Add(this, &JudgementProbe::OnAsked); }

    void Attach(SuccessManager& manager)
    {
        success = &manager;
        manager.m_BallEndFuction.Add(this, &JudgementProbe::OnAsked);
        manager.m_StageEndFuction.Add(this, &JudgementProbe::OnStageEnd);
        manager.m_SuccessDelegate.Add(this, &JudgementProbe::OnCleared);
        manager.m_FailDelegate.Add(this, &JudgementProbe::OnFailed);
    }
};
