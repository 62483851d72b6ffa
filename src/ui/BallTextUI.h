#pragma once
// The protractor aid's read-out: the power as a whole percentage and the launch angle.

#include "ui/BallUIManager.h"
#include "ui/lBallTextUI.h"

#include <string>

class UIText;

class BallTextUI : public BallUIManager, public lBallTextUI
{
    TS_BEHAVIOUR(BallTextUI)
  public:
    static constexpr std::string_view kName = "BallText";

    void OnRenewText(float fForce, float fAngle) override;
    // 0.567 -> "56": truncated toward zero.
    static std::string ForceText(float fForce);
    // Whole angles as they are ("45"); others with one decimal and group separators ("37.3").
    static std::string AngleText(float fAngle);

    // Parts of this read-out's own tree.
    UIText* m_ForceText = nullptr;
    UIText* m_AngleText = nullptr;

  protected:
    void OnInitUI() override;
};
