#pragma once
// The player's gold (the one currency) and this run's score.

#include "game/lPlayerResource.h"

class PlayerResource : public lPlayerResource
{
public:
    void OnAddGold(int _iGold) override;
    void OnCaculationScore(int iBallCount, int iStarCount) override;
    bool OnBuyProduce(int iPrice) override;
    int PlayerGold() const override { return m_iGold; }
    void SetPlayerGold(int gold) override;
    void SetPlayerManagerInterface(lPlayerManager* manager) override { m_PlayerManagerInterface = manager; }
    OnVoidDelegate& ChangeDelegate() override { return m_ChangeDelegate; }
    int Score() const { return m_iScore; }

    OnVoidDelegate m_ChangeDelegate;
    lPlayerManager* m_PlayerManagerInterface = nullptr;
    int m_iGold = 0;
    int m_iScore = 0;
};
