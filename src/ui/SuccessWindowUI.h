#pragma once
// The window of a cleared stage: it rates the clear by the balls left (three or more: 3 stars, two: 2,
// else 1), and its buttons pay the reward, record the clear and go to the next stage or restart.
// Grows with the result windows: the entrance animation, the video for double gold and the pet reward.
// Leaving the last stage of a theme opens the next theme and goes back to the theme map.

#include "ui/UIManager.h"

#include <vector>

class UIButton;
class Node;

class SuccessWindowUI : public UIManager
{
    TS_BEHAVIOUR(SuccessWindowUI)
  public:
    static constexpr std::string_view kName = "SuccessWindow";

    void OnSucceessWindowOpen();
    void OnGotoNextStage();
    void OnGameReStart();
    void GotoMenu();

    // Stars and base gold for the balls left when the stage was cleared.
    static int StarsFor(int ballsLeft) { return ballsLeft > 2 ? 3 : (ballsLeft == 2 ? 2 : 1); }
    static int GoldFor(int ballsLeft) { return ballsLeft > 2 ? 5 : (ballsLeft == 2 ? 3 : 1); }
    int Stars() const { return m_StarIdx; }

    std::vector<UIButton*> m_SuccessWindowButton; // [0] next stage, [1] restart, [2] menu
    std::string m_ThemaKey = "ThemaButton";
    // The next-stage path opens a further theme only from themes below this one.
    int m_iLimitThema = 2;
    std::vector<Node*> m_StarObject;
    int m_StarIdx = 0;
    bool m_bEnableRewardGold = true;

  protected:
    void OnInitUI() override;

  private:
    void OnAddPlayerGold(int Muti);
    void LeaveWindow();
    int m_iBallsAtClear = 0;
    void OnAdjustResolution() override { OnAdjustPositionbyResolutionRatio(); }
    void OnEnable() override;
};
