/*
 * Presents one stage as a button and starts it on a click. OnStageButton gives it the stage's
 * text, theme and index, hooks the click once and draws it; OnRenewStageButton can redraw it later
 * from the player's record. The drawing also decides m_bUnlockStage, which OnButtonClick relies
 * on, so a change in the record takes effect only after a renewal. A click hands the stage to
 * GameProcess and the object loader, then hides the menu canvases.
 */
#include "ui/StageButtonManager.h"

#include "data/PlayerSaveData.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "world/ObjectLoadManager.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"

#include <algorithm>

TS_REGISTER(StageButtonManager, ButtonManager,
            [](TypeBuilder<StageButtonManager>& t)
            {
                t.Field("m_StageStarImg", &StageButtonManager::m_StageStarImg)
                    .Field("m_StageNumberImg", &StageButtonManager::m_StageNumberImg)
                    .Field("OneNumbersPos", &StageButtonManager::OneNumbersPos)
                    .Field("m_MainScreenCanvas", &StageButtonManager::m_MainScreenCanvas)
                    .Operation("OnButtonClick", &StageButtonManager::OnButtonClick);
            })

namespace
{
// Gives null when there is no player yet, which the caller treats as a closed stage.
lPlayerLoadManager* Progress()
{
    return StageContext::Player() != nullptr ? StageContext::Player()->lPlayerLoadManager() : nullptr;
}

void ShowImage(UIImage* image, bool shown)
{
    if (image != nullptr)
    {
        image->GetNode()->SetActive(shown);
    }
}
} // namespace

void StageButtonManager::OnStageButton(const std::string& obj, int iThema, int iStage)
{
    m_StageAsset = obj;
    m_StageStuct.OnAllocStruct(iThema, iStage);
    // Guards the hook, because this method runs again when the button is given another stage; the
    // click handler must not be added a second time.
    if (m_bEnalbeButtonInit)
    {
        m_bEnalbeButtonInit = false;
        m_ButtonImg = GetNode()->GetComponent<UIImage>();
        if (auto* button = GetNode()->GetComponent<UIButton>())
        {
            button->OnClick().Add(this, &StageButtonManager::OnButtonClick);
        }
    }
    OnRenewStageButton();
}

void StageButtonManager::OnRenewStageButton()
{
    lPlayerLoadManager* progress = Progress();
    // A stage whose text is gone cannot be played, whatever the record says.
    m_bUnlockStage = progress != nullptr && !m_StageAsset.empty() &&
                     progress->OnStageUnLock(m_StageStuct.iThema, m_StageStuct.iStageInStage);
    if (!m_bUnlockStage)
    {
        for (UIImage* digit : m_StageNumberImg)
        {
            ShowImage(digit, false);
        }
        if (m_ButtonImg != nullptr)
        {
            // Whatever its name suggests, m_ImgUnlock is the picture of a closed stage.
            m_ButtonImg->SetSprite(m_ImgPath + m_ImgUnlock);
        }
        ShowImage(m_StageStarImg, false);
        return;
    }
    // Stays 0 when the record has no entry for this theme or stage, so an open stage without a
    // result shows the picture for no stars.
    int stars = 0;
    const auto& themes = progress->SaveData().ThemaList();
    if (m_StageStuct.iThema < static_cast<int>(themes.size()))
    {
        const auto& stages = themes[static_cast<size_t>(m_StageStuct.iThema)].StageDataList();
        if (m_StageStuct.iStageInStage < static_cast<int>(stages.size()))
        {
            // The score becomes part of a picture's name, so it is held to 0 to 3: a 5 would show
            // picture 3.
            stars = std::clamp(stages[static_cast<size_t>(m_StageStuct.iStageInStage)].ClearScore(), 0, 3);
        }
    }
    if (m_StageStarImg != nullptr)
    {
        ShowImage(m_StageStarImg, true);
        m_StageStarImg->SetSprite(m_StarPath + std::to_string(stars));
    }
    if (m_ButtonImg != nullptr)
    {
        m_ButtonImg->SetSprite(m_ImgPath + StageBox);
    }
    OnChangeNumberImg();
}

void StageButtonManager::OnChangeNumberImg()
{
    if (m_StageNumberImg.size() < 2 || m_StageNumberImg[0] == nullptr || m_StageNumberImg[1] == nullptr)
    {
        return;
    }
    // Stages count from 0 but are shown from 1: index 8 reads 9 and uses one digit, index 9 reads
    // 10 and needs two.
    const int n = m_StageStuct.iStageInStage + 1;
    if (n < 10)
    {
        ShowImage(m_StageNumberImg[0], true);
        // A single digit is centred on the button.
        m_StageNumberImg[0]->GetNode()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        m_StageNumberImg[0]->SetSprite(m_ImgPath + std::to_string(n));
        ShowImage(m_StageNumberImg[1], false);
        return;
    }
    for (size_t i = 0; i < 2; ++i)
    {
        ShowImage(m_StageNumberImg[i], true);
        if (i < OneNumbersPos.size())
        {
            // Needed even for a picture that is already visible, because the one-digit case may
            // have moved the first digit to the centre.
            m_StageNumberImg[i]->GetNode()->SetLocalPosition(OneNumbersPos[i]);
        }
    }
    // Tens, then units: 12 gives pictures 1 and 2. Two digits suffice up to 99.
    m_StageNumberImg[0]->SetSprite(m_ImgPath + std::to_string(n / 10));
    m_StageNumberImg[1]->SetSprite(m_ImgPath + std::to_string(n % 10));
}

void StageButtonManager::OnButtonClick()
{
    GameProcess* process = StageContext::Process();
    if (!m_bUnlockStage || process == nullptr || process->objectLoadManager() == nullptr)
    {
        return;
    }
    // Kept so that a failed load can put the process back on the stage it had before the click.
    const StageStuct before = process->StageInStage();
    process->SetStageInStage(m_StageStuct);
    // The indices go in as they are, counted from 0: theme 1 with index 3 gives
    // "Data/Stage1/StageData1-3", the stage shown as 4.
    const std::string name = "Data/Stage" + std::to_string(m_StageStuct.iThema) + "/StageData" +
                             std::to_string(m_StageStuct.iThema) + "-" +
                             std::to_string(m_StageStuct.iStageInStage);
    // A stage text that no longer reads keeps the player on the stage screen (the loader has said why).
    if (!process->objectLoadManager()->OnLoadStageObject(m_StageAsset, name, true))
    {
        process->SetStageInStage(before);
        return;
    }
    // Reached only after a successful load, so a failure never leaves the player without a menu.
    for (Node* canvas : m_MainScreenCanvas)
    {
        if (canvas != nullptr)
        {
            canvas->SetActive(false);
        }
    }
}
