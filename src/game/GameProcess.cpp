/*
 * Turns the outcome of a launch into the window the player sees, and leads from a stage back to
 * the menu. An outcome goes to the solution show first, which keeps it to itself while a solution
 * is running; otherwise a result window is opened through the UI host. m_bEnableReTryGame links
 * the outcomes: it chooses between the continue and the fail window, and clearing a stage, failing
 * for good or returning to the menu sets it again.
 */
#include "game/GameProcess.h"

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "game/GameUIHost.h"
#include "game/PlayerManager.h"
#include "game/SolutionShow.h"
#include "game/SuccessManager.h"
#include "game/TutorialManager.h"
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
// The result windows open by name through the UI host, their own opening operation first.
void Open(const std::string& name, const char* operation)
{
    // Without a host no window opens, yet the callers still update their retry flag.
    if (GameUIHost* host = GameUIHost::Current())
    {
        host->OpenWindow(name, operation);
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
    Open(m_SuccessWindowName, "OnSucceessWindowOpen");
}

void GameProcess::OnGameStageisFail()
{
    if (SolutionShow* show = StageContext::Solution())
    {
        // A failed demonstration ends here: no window opens and the player's chance to continue is
        // untouched.
        if (show->Running())
        {
            show->OnJudged(false);
            return;
        }
        show->OnStageFailed(m_StageStuct);
    }
    // Opening the continue window does not use up the flag; SetbEnableReTryGame(false) does. The
    // next failure then opens the fail window and sets the flag again for the following attempt.
    if (m_bEnableReTryGame)
    {
        Open(m_ContinueWindowName, nullptr);
        return;
    }
    Open(m_FailWindowName, nullptr);
    m_bEnableReTryGame = true;
}

void GameProcess::OnMenuReturn(bool bThemaAtivce, bool bReturn1Page)
{
    // The quit listeners run first, while the stage's objects still exist; the loader deletes them
    // further down, after input has been stopped.
    if (m_GameQuit.HasTargets())
    {
        m_GameQuit.Invoke();
    }
    GameUIHost* host = GameUIHost::Current();
    if (host != nullptr)
    {
        host->HideInGameDisplay();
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
        // The menu gets a fixed view, whatever size and position the stage left the camera with.
        cam->SetOrthographicSize(7.2f);
        cam->GetNode()->SetPosition({0.0f, 0.0f, -10.0f});
    }
    if (host != nullptr)
    {
        host->ShowMenu(bThemaAtivce, bReturn1Page);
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

// The same object successManager() returns, handed out as its interface type.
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
