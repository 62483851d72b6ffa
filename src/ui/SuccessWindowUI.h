#pragma once
// The window of a cleared stage. Grows with the result windows: the rating, the reward, its entrance
// animation and the leaving buttons join it there; for now it shows itself when the stage is cleared.

#include "ui/UIManager.h"

class SuccessWindowUI : public UIManager
{
    TS_BEHAVIOUR(SuccessWindowUI)
  public:
    static constexpr std::string_view kName = "SuccessWindow";

    void OnSucceessWindowOpen();

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override { OnAdjustPositionbyResolutionRatio(); }
    void OnEnable() override;
};
