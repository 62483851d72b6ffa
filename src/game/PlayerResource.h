#pragma once
// The player's gold (the one currency) and this run's score.

#include "world/lPlayerResource.h"

class PlayerResource : public lPlayerResource
{
  public:
    void OnAddGold(int _iGold) override;
    void OnCaculationScore(int iBallCount, int iStarCount) override;
    bool OnBuyProduce(int iPrice) override;
    bool OnBuyWithGold(int iPrice, const std::function<void()>& grant) override;
    int PlayerGold() const override { return m_iGold; }
    void SetPlayerGold(int gold) override;
    void SetPlayerManagerInterface(lPlayerManager* manager) override { m_PlayerManagerInterface = manager; }
    OnVoidDelegate& ChangeDelegate() override { return m_ChangeDelegate; }
    int Score() const { return m_iScore; }
    // Told the run's new total score each time it grows: the leaderboard report goes here.
    Delegate<int>& ScoreReport() { return m_ScoreReport; }

    OnVoidDelegate m_ChangeDelegate;
    // The facade that owns this.
    lPlayerManager* m_PlayerManagerInterface = nullptr;
    int m_iGold = 0;
    int m_iScore = 0;

  private:
    Delegate<int> m_ScoreReport;
};
