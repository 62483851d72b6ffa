#pragma once
// The balls waiting behind the one in the launcher, shown as a number picture.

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

    UIImage* m_BallNumberImg = nullptr;

  protected:
    void OnInitUI() override { NameAfterNode(UIType::InGameWindowUIType); }
    void OnAdjustResolution() override { OnAdjustPositionbyResolutionRatio(); }
};
