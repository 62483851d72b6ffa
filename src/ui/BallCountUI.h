#pragma once
// The balls waiting behind the one in the launcher, shown as a number picture beside a picture of
// the ball the player chose.

#include "data/GameEnums.h"
#include "launch/lLaunchUI.h"
#include "ui/UIManager.h"

#include <string>

class UIImage;

class BallCountUI : public UIManager, public lBallCountUI
{
    TS_BEHAVIOUR(BallCountUI)
  public:
    static constexpr std::string_view SpritePath = "BallCount/";

    void OnRenewBallCount(int iCount) override;
    Node* gameobject() const override { return GetNode(); }

    // A part of this counter's own tree.
    UIImage* m_BallNumberImg = nullptr;
    UIImage* m_BallIconImg = nullptr; // shows "Sprites/Ball/" + the selected ball

  protected:
    void OnInitUI() override;
    // Shown as a stage starts, before its first ball is counted: the icon is right from the start.
    void OnEnable() override { OnRenewBallIcon(); }
    void OnAdjustResolution() override { OnAdjustPositionbyResolutionRatio(); }

  private:
    void OnRenewBallIcon();

    std::string m_strBallIcon;
    BallType m_IconBall = BallType::NormalBall;
    bool m_bIconSet = false;
};
