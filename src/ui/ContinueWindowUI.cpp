/*
 * Runs the window that offers another ball after a failure, paid with gold or a rewarded video, or
 * passes the player on to the fail window. Each button first hides this window and then runs its
 * own handler, so a handler must end either in ReTryGame or in OnOpenFailWindow. ReTryGame hands
 * over to the stage loader, and the paths that cannot pay lead to the fail window.
 */
#include "ui/ContinueWindowUI.h"

#include "engine/Debug.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "services/AdManagerClass.h"
#include "ui/UIAtiveManager.h"
#include "ui/UIFindManager.h"
#include "world/ObjectLoadManager.h"
#include "world/StageContext.h"
#include "world/lPlayerResource.h"

TS_REGISTER(ContinueWindowUI, UIManager,
            [](TypeBuilder<ContinueWindowUI>& t)
            {
                t.Field("m_ContinueWindowUI", &ContinueWindowUI::m_ContinueWindowUI)
                    .Field("m_PriceText", &ContinueWindowUI::m_PriceText)
                    .Field("m_BalanceText", &ContinueWindowUI::m_BalanceText)
                    .Operation("OnRetryCurrentStageInShowAd", &ContinueWindowUI::OnRetryCurrentStageInShowAd)
                    .Operation("OnRetryCurrentStageInPayJewely",
                               &ContinueWindowUI::OnRetryCurrentStageInPayJewely)
                    .Operation("OnOpenFailWindow", &ContinueWindowUI::OnOpenFailWindow)
                    .Operation("ReTryGame", &ContinueWindowUI::ReTryGame)
                    .Operation("OnDisableObject", &ContinueWindowUI::OnDisableObject);
            })

void ContinueWindowUI::OnInitUI()
{
    NameAfterNode(UIType::InGameWindowUIType);
    // Every button: the click, then the window goes, then the button's own handler.
    for (UIButton* button : m_ContinueWindowUI)
    {
        if (button == nullptr)
        {
            continue;
        }
        if (StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(button);
        }
        // Added before the button's own handler below, so the window is already hidden when that
        // handler opens the fail window or continues the stage.
        button->OnClick().Add(this, &ContinueWindowUI::OnDisableObject);
    }
    // The position in the list decides the action: 0 pays gold, 1 declines, 2 shows a video. A
    // missing or null entry is skipped, and buttons from 3 on would only click and close.
    if (m_ContinueWindowUI.size() > 0 && m_ContinueWindowUI[0] != nullptr)
    {
        m_ContinueWindowUI[0]->OnClick().Add(this, &ContinueWindowUI::OnRetryCurrentStageInPayJewely);
    }
    if (m_ContinueWindowUI.size() > 1 && m_ContinueWindowUI[1] != nullptr)
    {
        m_ContinueWindowUI[1]->OnClick().Add(this, &ContinueWindowUI::OnOpenFailWindow);
    }
    if (m_ContinueWindowUI.size() > 2 && m_ContinueWindowUI[2] != nullptr)
    {
        m_ContinueWindowUI[2]->OnClick().Add(this, &ContinueWindowUI::OnRetryCurrentStageInShowAd);
    }
}

void ContinueWindowUI::OnEnable()
{
    if (StageContext::UIActive() != nullptr)
    {
        StageContext::UIActive()->OnInitUIObjectList(GetNode());
    }
    // Read again at each opening, because the gold may have changed since the last one; without a
    // player the balance shows 0.
    lPlayerResource* gold =
        StageContext::Player() != nullptr ? StageContext::Player()->lPlayerResource() : nullptr;
    if (m_PriceText != nullptr)
    {
        m_PriceText->SetText(std::to_string(kPrice));
    }
    if (m_BalanceText != nullptr)
    {
        m_BalanceText->SetText(std::to_string(gold != nullptr ? gold->PlayerGold() : 0));
    }
}

void ContinueWindowUI::OnRetryCurrentStageInShowAd()
{
    AdManager::AdManagerClass* ads = StageContext::Ads();
    // A video that cannot start goes straight to the fail window, as the press has already hidden
    // this one and no result would follow.
    if (ads == nullptr || !ads->OnAdShow(Advertising::AdType::ReelRewardVideo))
    {
        OnOpenFailWindow();
        return;
    }
    ads->SetSuccessAd(
        [handle = Handle<ContinueWindowUI>(this)](bool ok)
        {
            if (ContinueWindowUI* window = handle.Get())
            {
                window->OnSuccessAdReward(ok);
            }
        });
}

void ContinueWindowUI::OnSuccessAdReward(bool bSuccessAdReward)
{
    if (bSuccessAdReward)
    {
        ReTryGame();
        return;
    }
    // A video skipped or failed gives no continue; the window is gone, so the stage is lost.
    OnOpenFailWindow();
}

void ContinueWindowUI::OnRetryCurrentStageInPayJewely()
{
    lPlayerResource* gold =
        StageContext::Player() != nullptr ? StageContext::Player()->lPlayerResource() : nullptr;
    // With kPrice at 1, having more than zero gold is the same as being able to pay: a balance of
    // 1 passes and becomes 0, a balance of 0 leads to the fail window.
    if (gold == nullptr || gold->PlayerGold() <= 0)
    {
        OnOpenFailWindow();
        return;
    }
    gold->OnAddGold(-kPrice);
    ReTryGame();
}

void ContinueWindowUI::OnOpenFailWindow()
{
    if (StageContext::UIRegistry() != nullptr)
    {
        // Looked up by type and node name, so FailWindowName has to match the name the fail window
        // registers under; when nothing is found, nothing opens.
        if (UIManager* fail =
                StageContext::UIRegistry()->OnFindUIObject(UIType::InGameWindowUIType, FailWindowName))
        {
            fail->Show(true);
        }
    }
}

void ContinueWindowUI::ReTryGame()
{
    ObjectLoadManager* loader =
        StageContext::Process() != nullptr ? StageContext::Process()->objectLoadManager() : nullptr;
    if (loader == nullptr)
    {
        Debug::LogError("ContinueWindowUI: no stage loader to continue the stage");
        return;
    }
    loader->OnReTryGame();
}
