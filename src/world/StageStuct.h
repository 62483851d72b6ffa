#pragma once
// The stage being played: theme and stage number within it.

struct StageStuct
{
    int iThema = 0;
    int iStageInStage = 0;

    void OnAllocStruct(int iStage, int iStageInStageValue)
    {
        iThema = iStage;
        iStageInStage = iStageInStageValue;
    }
    void OnAddStageIdx(int iStage, int iStageInStageValue)
    {
        iThema += iStage;
        iStageInStage += iStageInStageValue;
    }
};
