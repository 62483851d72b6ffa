#include "ui/SuccessWindowUI.h"

#include "data/PlayerSaveData.h"
#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "game/lPlayerLoadManager.h"
#include "game/lPlayerResource.h"
#include "ui/UIAtiveManager.h"
#include "ui/UIFindManager.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectfindManager.h"

TS_REGISTER(SuccessWindowUI, UIManager,
            [](TypeBuilder<SuccessWindowUI>& t)
            {
                t.Field("m_SuccessWindowButton", &SuccessWindowUI::m_SuccessWindowButton)
                    .Field("m_StarObject", &SuccessWindowUI::m_StarObject)
                    .Operation("OnSucceessWindowOpen", &SuccessWindowUI::OnSucceessWindowOpen)
                    .Operation("OnGotoNextStage", &SuccessWindowUI::OnGotoNextStage)
                    .Field("m_iLimitThema", &SuccessWindowUI::m_iLimitThema)
                    .Operation("OnGameReStart", &SuccessWindowUI::OnGameReStart)
                    .Operation("GotoMenu", &SuccessWindowUI::GotoMenu);
            })

void SuccessWindowUI::OnInitUI()
{
    m_strUIName = std::string(kName);
    m_UIType = UIType::InGameWindowUIType;
    for (size_t i = 0; i < m_SuccessWindowButton.size(); ++i)
    {
        UIButton* button = m_SuccessWindowButton[i];
        if (button == nullptr)
        {
            continue;
        }
        if (UIFindManager::instance != nullptr)
        {
            UIFindManager::instance->OnAddClickSound(button);
        }
        if (i == 0)
        {
            button->OnClick().Add(this, &SuccessWindowUI::OnGotoNextStage);
        }
        else if (i == 1)
        {
            button->OnClick().Add(this, &SuccessWindowUI::OnGameReStart);
        }
        else if (i == 2)
        {
            button->OnClick().Add(this, &SuccessWindowUI::GotoMenu);
        }
    }
}

void SuccessWindowUI::OnEnable()
{
    if (UIAtiveManager::Instance != nullptr)
    {
        UIAtiveManager::Instance->OnInitUIObjectList(GetNode());
    }
}

void SuccessWindowUI::OnSucceessWindowOpen()
{
    Show(true);
    auto* balls =
        ObjectfindManager::instance != nullptr ? ObjectfindManager::instance->OnGetBallObjects() : nullptr;
    m_iBallsAtClear = balls != nullptr ? static_cast<int>(balls->size()) : 0;
    m_StarIdx = StarsFor(m_iBallsAtClear);
    for (size_t i = 0; i < m_StarObject.size(); ++i)
    {
        if (m_StarObject[i] != nullptr)
        {
            m_StarObject[i]->SetActive(static_cast<int>(i) < m_StarIdx);
        }
    }
    if (PlayerManager::instacne != nullptr && PlayerManager::instacne->lPlayerResource() != nullptr)
    {
        PlayerManager::instacne->lPlayerResource()->OnCaculationScore(m_iBallsAtClear, m_StarIdx);
    }
}

void SuccessWindowUI::OnAddPlayerGold(int Muti)
{
    if (PlayerManager::instacne == nullptr)
    {
        return;
    }
    if (auto* resource = PlayerManager::instacne->lPlayerResource())
    {
        resource->OnAddGold(Muti * GoldFor(m_iBallsAtClear));
    }
    if (auto* progress = PlayerManager::instacne->lPlayerLoadManager())
    {
        progress->OnPlayerJsonDataSave(StarsFor(m_iBallsAtClear));
    }
}

void SuccessWindowUI::LeaveWindow()
{
    Show(false);
    // The reward and the record are made when the player leaves the window.
    if (m_bEnableRewardGold)
    {
        OnAddPlayerGold(1);
    }
    else
    {
        m_bEnableRewardGold = true;
    }
}

void SuccessWindowUI::OnGotoNextStage()
{
    LeaveWindow();
    GameProcess* process = GameProcess::m_lGameProcess;
    if (process == nullptr || process->objectLoadManager() == nullptr)
    {
        return;
    }
    StageStuct stage = process->StageInStage();
    stage.OnAddStageIdx(0, 1);
    if (process->objectLoadManager()->OnLoadStageObject(stage.iThema, stage.iStageInStage))
    {
        process->SetStageInStage(stage);
        return;
    }
    // The theme has no further stage: the next theme opens, and back to the theme map.
    lPlayerLoadManager* progress =
        PlayerManager::instacne != nullptr ? PlayerManager::instacne->lPlayerLoadManager() : nullptr;
    if (progress != nullptr)
    {
        JsonDataType::PlayerSaveData& record = progress->SaveData();
        if (record.HadThema() == stage.iThema && stage.iThema < m_iLimitThema)
        {
            record.SetHadThema(record.HadThema() + 1);
        }
    }
    UIFindManager* ui = UIFindManager::instance;
    if (ui != nullptr)
    {
        if (UIManager* map = ui->OnFindUIObject(UIType::MenuUIType, m_ThemaKey))
        {
            map->CallOperation("OnRenewThemaButton");
        }
    }
    process->OnMenuReturn(true, true);
    if (ui != nullptr)
    {
        if (UIManager* review = ui->OnFindUIObject(UIType::WindowUIType, "ReviewWindow"))
        {
            review->CallOperation("OnAtiveReviewWindow");
        }
    }
    if (progress != nullptr)
    {
        progress->OnFileSave();
    }
}

void SuccessWindowUI::GotoMenu()
{
    lPlayerLoadManager* progress =
        PlayerManager::instacne != nullptr ? PlayerManager::instacne->lPlayerLoadManager() : nullptr;
    if (progress != nullptr)
    {
        progress->OnFileSave();
    }
    LeaveWindow();
    GameProcess* process = GameProcess::m_lGameProcess;
    if (process == nullptr)
    {
        return;
    }
    const StageStuct stage = process->StageInStage();
    // The last of the three pages' stages also opens the next theme on this path.
    if (progress != nullptr && stage.iStageInStage == 53 && progress->SaveData().HadThema() == stage.iThema)
    {
        progress->SaveData().SetHadThema(stage.iThema + 1);
    }
    process->OnMenuReturn(false, false);
}

void SuccessWindowUI::OnGameReStart()
{
    if (PlayerManager::instacne != nullptr && PlayerManager::instacne->lPlayerLoadManager() != nullptr)
    {
        PlayerManager::instacne->lPlayerLoadManager()->OnFileSave();
    }
    LeaveWindow();
    GameProcess* process = GameProcess::m_lGameProcess;
    if (process != nullptr && process->objectLoadManager() != nullptr)
    {
        const StageStuct stage = process->StageInStage();
        process->objectLoadManager()->OnLoadStageObject(stage.iThema, stage.iStageInStage);
    }
}
