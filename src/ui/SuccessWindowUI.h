#pragma once
// The window of a cleared stage: it rates the clear by the balls left (three or more: 3 stars, two: 2,
// else 1), shows the reward as a picture, plays the jingle and its entrance (SucessWindowAni). Its
// buttons pay the reward, record the clear and go to the next stage, restart or back to the stage
// screen; a video pays double. Leaving the last stage of a theme opens the next theme and goes back
// to the theme map.

#include "data/GameDelegates.h"
#include "engine/Node.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

class AudioSource;
class SucessWindowAni;
class UIButton;
class UIImage;

class SuccessWindowUI : public UIManager
{
    TS_BEHAVIOUR(SuccessWindowUI)
  public:
    static constexpr std::string_view kName = "SuccessWindow";

    void OnSucceessWindowOpen();
    void OnGotoNextStage();
    void OnGameReStart();
    void GotoMenu();
    void OnShowReelAd();
    void OnGetGoldAboutAdVideoReward(bool bSuccessAdReward);
    // The first step of the three leaving buttons; true when the pet reward took over.
    bool OnPlayerHasSumThemaStar();
    void OnGetGameClearRewardGold();
    void OnDataSave();

    // Stars and base gold for the balls left when the stage was cleared.
    static int StarsFor(int ballsLeft) { return ballsLeft > 2 ? 3 : (ballsLeft == 2 ? 2 : 1); }
    static int GoldFor(int ballsLeft) { return ballsLeft > 2 ? 5 : (ballsLeft == 2 ? 3 : 1); }
    int Stars() const { return m_StarIdx; }
    // The pet reward event (the pets add it): run instead of a leaving button's own action once
    // every stage of the theme has three stars.
    OnVoidDelegate& OnSuccessButtonClick() { return m_OnSuccessButtonClick; }

    // [0] next stage, [1] restart, [2] menu, [3] a video for double gold
    std::vector<UIButton*> m_SuccessWindowButton;
    UIImage* m_ScoreImg = nullptr;
    std::string strThema = "Thema";
    std::string m_NumberPath = "ScoreNumber/";
    std::string m_ThemaKey = "ThemaButton";
    // The next-stage path opens a further theme only from themes below this one.
    int m_iLimitThema = 2;
    int m_StarIdx = 0;
    bool m_bEnableRewardGold = true;

  protected:
    void OnInitUI() override;

  private:
    void OnAddPlayerGold(int Muti);
    void OnAdjustResolution() override { OnAdjustPositionbyResolutionRatio(); }
    void OnEnable() override;
    int BallsLeft() const;

    // On this node.
    SucessWindowAni* m_SucessWindowAni = nullptr;
    AudioSource* m_SuccessSound = nullptr;
    OnVoidDelegate m_OnSuccessButtonClick;
};
