/*
 * Turns the current stage into digit pictures: init subscribes the label to the load manager's
 * game start delegate, and each call then reads the stage from GameProcess and sets the sprites
 * anew.
 */
#include "ui/StageText.h"

#include "engine/Node.h"
#include "engine/ui/UIImage.h"
#include "game/GameProcess.h"
#include "world/ObjectLoadManager.h"
#include "world/StageContext.h"

TS_REGISTER(StageText, UIManager,
            [](TypeBuilder<StageText>& t)
            {
                t.Field("m_ThemaTextImg", &StageText::m_ThemaTextImg)
                    .Field("m_StageTextImg", &StageText::m_StageTextImg)
                    .Operation("OnSetStageThema", &StageText::OnSetStageThema);
            })

void StageText::OnInitUI()
{
    NameAfterNode(UIType::InGameWindowUIType);
    if (StageContext::Process() != nullptr && StageContext::Process()->objectLoadManager() != nullptr)
    {
        StageContext::Process()->objectLoadManager()->GameStartDelegate().Add(this,
                                                                              &StageText::OnSetStageThema);
    }
}

void StageText::OnSetStageThema()
{
    // Both digit pictures have to be set, as the second is switched on or off below even for a
    // one-digit number.
    if (StageContext::Process() == nullptr || m_StageTextImg.size() < 2 || m_StageTextImg[0] == nullptr ||
        m_StageTextImg[1] == nullptr)
    {
        return;
    }
    const StageStuct stage = StageContext::Process()->StageInStage();
    if (m_ThemaTextImg != nullptr)
    {
        m_ThemaTextImg->SetSprite(strCount + std::to_string(stage.iThema + 1));
    }
    // The stored stage counts from 0. Stage 11 gives n = 12 and the pictures 1 and 2; stage 6
    // gives 7 in the first picture and hides the second. Two pictures hold up to 99.
    const int n = stage.iStageInStage + 1;
    if (n >= 10)
    {
        m_StageTextImg[0]->SetSprite(strCount + std::to_string(n / 10));
        m_StageTextImg[1]->SetSprite(strCount + std::to_string(n % 10));
        m_StageTextImg[1]->GetNode()->SetActive(true);
    }
    else
    {
        m_StageTextImg[0]->SetSprite(strCount + std::to_string(n));
        m_StageTextImg[1]->GetNode()->SetActive(false);
    }
}
