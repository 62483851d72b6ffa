#pragma once
// The stage process: which stage is played, whether a launch cycle runs, whether the next failure
// may still be continued, and the switch between a stage and the menu.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/StaticInstance.h"
#include "world/lGameProcessData.h"

#include <string>

class Node;
class TutorialManager;

class GameProcess : public Behaviour, public lGameProcessData
{
    TS_BEHAVIOUR(GameProcess)
  public:
    static inline GameProcess* m_lGameProcess = nullptr;

    void Awake() override;

    StageStuct StageInStage() const override { return m_StageStuct; }
    void SetStageInStage(StageStuct stage) override { m_StageStuct = stage; }
    ObjectLoadManager* objectLoadManager() const override;
    SuccessManager* successManager() const override;
    ::lSuccessManager* lSuccessManager() const override;
    void SetbEnableReTryGame(bool enable) override { m_bEnableReTryGame = enable; }
    bool bEnableReTryGame() const { return m_bEnableReTryGame; }
    bool bGameProceeding() const override { return m_bGameProceeding; }
    void SetbGameProceeding(bool proceeding) override { m_bGameProceeding = proceeding; }
    OnVoidDelegate& GameQuit() override { return m_GameQuit; }
    TutorialManager* Tutorial() const;

    // The judgement's two outcomes: the success window, or the continue window once, then the fail window.
    void OnGameStageisClear();
    void OnGameStageisFail();
    // Back to the menu from a stage: the theme screen or the stage screen.
    void OnMenuReturn(bool bThemaAtivce, bool bReturn1Page);
    // Loads the stand-alone stage.
    void OnGameInit();

    std::string m_ContinueWindowName = "ContinueWindow";
    std::string m_FailWindowName = "FailWindow";
    std::string m_SuccessWindowName = "SuccessWindow";
    Handle<Node> m_GameStartMenu;
    Handle<TutorialManager> m_TutorialManager;

    // Set in the scene; handles, since they are other parts of the scene.
    Handle<ObjectLoadManager> m_ObjectLoadManager;
    Handle<SuccessManager> m_SuccessManager;
    StageStuct m_StageStuct;
    bool m_bEnableReTryGame = true;
    bool m_bGameProceeding = false;
    OnVoidDelegate m_GameQuit;

  private:
    StaticInstance<GameProcess> m_StaticInstance{m_lGameProcess, this};
    StaticInstance<lGameProcessData> m_DataInstance{m_lGameProcessData, this};
};
