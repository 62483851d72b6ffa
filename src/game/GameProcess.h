#pragma once
// The stage process. Grows with the judgement: for now it carries the current stage, the continue
// flag, the quit callbacks and the way to the stage loader and the success manager.

#include "engine/Behaviour.h"
#include "game/lGameProcessData.h"

class GameProcess : public Behaviour, public lGameProcessData
{
    TS_BEHAVIOUR(GameProcess)
  public:
    static inline GameProcess* m_lGameProcess = nullptr;

    GameProcess();
    ~GameProcess() override;

    StageStuct StageInStage() const override { return m_StageStuct; }
    void SetStageInStage(StageStuct stage) override { m_StageStuct = stage; }
    ObjectLoadManager* objectLoadManager() const override { return m_ObjectLoadManager; }
    SuccessManager* successManager() const override { return m_SuccessManager; }
    void SetbEnableReTryGame(bool enable) override { m_bEnableReTryGame = enable; }
    bool bEnableReTryGame() const { return m_bEnableReTryGame; }
    bool bGameProceeding() const override { return m_bGameProceeding; }
    void SetbGameProceeding(bool proceeding) override { m_bGameProceeding = proceeding; }
    OnVoidDelegate& GameQuit() override { return m_GameQuit; }

    // Set in the scene; scene objects that live as long as the process.
    ObjectLoadManager* m_ObjectLoadManager = nullptr;
    SuccessManager* m_SuccessManager = nullptr;
    StageStuct m_StageStuct;
    bool m_bEnableReTryGame = true;
    bool m_bGameProceeding = false;
    OnVoidDelegate m_GameQuit;
};
