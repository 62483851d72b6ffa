/*
 * An abstract view of the running stage: which stage it is, its loader and judge, and whether play
 * proceeds. Forward declarations are enough because the managers pass through only as pointers.
 */
#pragma once
// The stage process's data as the stage world sees it.

#include "data/GameDelegates.h"
#include "game/StageStuct.h"

class ObjectLoadManager;
class SuccessManager;

class lGameProcessData
{
  public:
    virtual ~lGameProcessData() = default;
    virtual StageStuct StageInStage() const = 0;
    virtual void SetStageInStage(StageStuct stage) = 0;
    virtual ObjectLoadManager* objectLoadManager() const = 0;
    virtual SuccessManager* successManager() const = 0;
    virtual void SetbEnableReTryGame(bool enable) = 0;
    virtual bool bGameProceeding() const = 0;
    virtual void SetbGameProceeding(bool proceeding) = 0;
    virtual OnVoidDelegate& GameQuit() = 0;
};
