#include "game/PlayerResource.h"

#include "engine/Debug.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerManager.h"

void PlayerResource::OnAddGold(int _iGold)
{
    m_iGold += _iGold;
    if (m_ChangeDelegate.HasTargets())
    {
        m_ChangeDelegate.Invoke();
    }
    if (m_PlayerManagerInterface != nullptr && m_PlayerManagerInterface->lPlayerLoadManager() != nullptr)
    {
        m_PlayerManagerInterface->lPlayerLoadManager()->OnFileSave();
    }
}

bool PlayerResource::OnBuyProduce(int iPrice)
{
    // A negative price would pay the player for buying.
    if (iPrice < 0 || m_iGold < iPrice)
    {
        return false;
    }
    m_iGold -= iPrice;
    if (m_ChangeDelegate.HasTargets())
    {
        m_ChangeDelegate.Invoke();
    }
    return true;
}

bool PlayerResource::OnBuyWithGold(int iPrice, const std::function<void()>& grant)
{
    if (iPrice < 0 || m_iGold < iPrice)
    {
        return false;
    }
    lPlayerLoadManager* load =
        m_PlayerManagerInterface != nullptr ? m_PlayerManagerInterface->lPlayerLoadManager() : nullptr;
    if (load == nullptr)
    {
        // Gold spent that no file keeps would come back on the next start: sell nothing instead.
        Debug::LogWarning("purchase refused: no progress file to keep it in");
        return false;
    }
    return load->OnSaveAsOne(
        [&]
        {
            OnBuyProduce(iPrice);
            if (grant)
            {
                grant();
            }
        });
}

void PlayerResource::SetPlayerGold(int gold)
{
    m_iGold = gold;
    if (m_ChangeDelegate.HasTargets())
    {
        m_ChangeDelegate.Invoke();
    }
}

void PlayerResource::OnCaculationScore(int iBallCount, int iStarCount)
{
    m_iScore += iBallCount + iStarCount;
    // The leaderboard gets the running total of this run, not the stage's own score.
    if (m_ScoreReport.HasTargets())
    {
        m_ScoreReport.Invoke(m_iScore);
    }
}
