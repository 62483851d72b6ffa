#pragma once
// The stage process's data as the stage world sees it.

#include "data/GameDelegates.h"
#include "world/StageStuct.h"

class ObjectLoadManager;
class SuccessManager;
class lSuccessManager;

class lGameProcessData
{
  public:
    // The process seen as its data (GameProcess::m_lGameProcessData), for the layers below the
    // game; the process takes and gives it, beside m_lGameProcess.
    static inline lGameProcessData* m_lGameProcessData = nullptr;

    virtual ~lGameProcessData() = default;
    virtual StageStuct StageInStage() const = 0;
    virtual void SetStageInStage(StageStuct stage) = 0;
    virtual ObjectLoadManager* objectLoadManager() const = 0;
    virtual SuccessManager* successManager() const = 0;
    // The same judgement as successManager, as the layers below the game may call it.
    virtual ::lSuccessManager* lSuccessManager() const = 0;
    virtual void SetbEnableReTryGame(bool enable) = 0;
    virtual bool bGameProceeding() const = 0;
    virtual void SetbGameProceeding(bool proceeding) = 0;
    virtual OnVoidDelegate& GameQuit() = 0;
};
