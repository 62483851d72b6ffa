#include "game/GameProcess.h"

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "game/PlayerManager.h"
#include "game/SolutionShow.h"
#include "game/SuccessManager.h"
#include "game/TutorialManager.h"
#include "ui/MapThemaManager.h"
#include "ui/StagePanelManager.h"
#include "ui/UIFindManager.h"
#include "ui/UIManager.h"
#include "world/ObjectLoadManager.h"
#include "world/StageContext.h"
#include "world/lPlayerInputManager.h"

TS_REGISTER(GameProcess, Behaviour,
            [](TypeBuilder<GameProcess>& t)
            {
                t.Field("m_ObjectLoadManager", &GameProcess::m_ObjectLoadManager)
                    .Field("m_SuccessManager", &GameProcess::m_SuccessManager)
                    .Field("m_GameStartMenu", &GameProcess::m_GameStartMenu)
                    .Field("m_TutorialManager", &GameProcess::m_TutorialManager)
                    .Operation("OnGameStageisClear", &GameProcess::OnGameStageisClear)
                    .Operation("OnGameStageisFail", &GameProcess::OnGameStageisFail);
            })

void GameProcess::Awake()
{
    Time::SetTargetFrameRate(60);
}

namespace
{
UIManager* Window(const std::string& name)
{
    return StageContext::UIRegistry() != nullptr
               ? StageContext::UIRegistry()->OnFindUIObject(UIType::InGameWindowUIType, name)
               : nullptr;
}

// Shows a window through its own opening operation when it has one.
void Open(UIManager* window, const char* operation)
{
    if (window == nullptr)
    {
        return;
    }
    if (operation != nullptr && window->HasOperation(operation))
    {
        window->CallOperation(operation);
    }
    else
    {
        window->Show(true);
    }
}
} // namespace

void GameProcess::OnGameStageisClear()
{
    if (SolutionShow* show = StageContext::Solution())
    {
        if (show->Running())
        {
            show->OnJudged(true); // a shown solution wins nothing
            return;
        }
        show->OnStageCleared();
    }
    m_bEnableReTryGame = true;
    Open(Window(m_SuccessWindowName), "OnSucceessWindowOpen");
}

void GameProcess::OnGameStageisFail()
{
    if (SolutionShow* show = StageContext::Solution())
    {
        if (show->Running())
        {
            show->OnJudged(false);
            return;
        }
        show->OnStageFailed(m_StageStuct);
    }
    if (m_bEnableReTryGame)
    {
        Open(Window(m_ContinueWindowName), nullptr);
        return;
    }
    Open(Window(m_FailWindowName), nullptr);
    m_bEnableReTryGame = true;
}

void GameProcess::OnMenuReturn(bool bThemaAtivce, bool bReturn1Page)
{
    if (m_GameQuit.HasTargets())
    {
        m_GameQuit.Invoke();
    }
    if (StageContext::UIRegistry() != nullptr)
    {
        StageContext::UIRegistry()->OnInGameUIAtive(false);
    }
    if (Node* menu = m_GameStartMenu.Get())
    {
        menu->SetActive(true);
    }
    m_bEnableReTryGame = true;
    if (StageContext::Player() != nullptr && StageContext::Player()->lPlayerInputManager() != nullptr)
    {
        StageContext::Player()->lPlayerInputManager()->OnStopPlayerInputKey();
    }
    if (ObjectLoadManager* loader = m_ObjectLoadManager.Get())
    {
        loader->OnDeleteObject();
    }
    if (Camera* cam = Camera::Main())
    {
        cam->SetOrthographicSize(7.2f);
        cam->GetNode()->SetPosition({0.0f, 0.0f, -10.0f});
    }
    UIFindManager* ui = StageContext::UIRegistry();
    if (ui == nullptr)
    {
        return;
    }
    UIManager* map = ui->OnFindUIObject(UIType::MenuUIType, "ThemaButton");
    UIManager* stages = ui->OnFindUIObject(UIType::StageUIType, "StagePanel");
    if (map != nullptr)
    {
        map->Show(bThemaAtivce);
    }
    if (stages != nullptr)
    {
        stages->Show(!bThemaAtivce);
    }
    if (bThemaAtivce)
    {
        if (auto* themes = dynamic_cast<MapThemaManager*>(map))
        {
            themes->OnRenewThemaButton();
        }
    }
    else if (auto* panel =
                 dynamic_cast<StagePanelManager*>(ui->OnFindUIObject(UIType::MenuUIType, "StageMask")))
    {
        panel->OnRenewStageButton(bReturn1Page);
    }
}

ObjectLoadManager* GameProcess::objectLoadManager() const
{
    return m_ObjectLoadManager.Get();
}

TutorialManager* GameProcess::Tutorial() const
{
    return m_TutorialManager.Get();
}

SuccessManager* GameProcess::successManager() const
{
    return m_SuccessManager.Get();
}

lSuccessManager* GameProcess::lSuccessManager() const
{
    return m_SuccessManager.Get();
}

void GameProcess::OnGameInit()
{
    if (ObjectLoadManager* loader = m_ObjectLoadManager.Get())
    {
        loader->OnLoadStageObject();
    }
}
