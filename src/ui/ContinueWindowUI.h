#pragma once
// The continue window, offered once after a failure: one more ball, or on to the fail window.
// It shows the price of the extra ball and the player's gold, so a press with no gold that lands on
// the fail window is not a surprise.

#include "ui/UIManager.h"

#include <string>
#include <vector>

class UIButton;
class UIText;

class ContinueWindowUI : public UIManager
{
    TS_BEHAVIOUR(ContinueWindowUI)
  public:
    std::string FailWindowName = "FailWindow";

    // Button [0], "continue": one gold, or the fail window when there is none.
    void OnRetryCurrentStageInPayJewely();
    // Button [1], "decline".
    void OnOpenFailWindow();
    // Button [2]: a rewarded video pays for the ball; a video that cannot start is the fail window.
    void OnRetryCurrentStageInShowAd();
    void OnSuccessAdReward(bool bSuccessAdReward);
    // The loader adds one ball at the launcher and the launch cycle goes on.
    void ReTryGame();
    void OnDisableObject() { Show(false); }

    // Parts of this window's own tree.
    std::vector<UIButton*> m_ContinueWindowUI;
    UIText* m_PriceText = nullptr;
    UIText* m_BalanceText = nullptr;
    // The price of one more ball, in gold.
    static constexpr int kPrice = 1;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
    void OnEnable() override;
};
