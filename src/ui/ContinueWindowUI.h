#pragma once
// The continue window, offered once after a failure: one more ball, or on to the fail window.
// Grows with the result windows: the rewarded video joins it there; for now the continue button pays
// one gold.

#include "ui/UIManager.h"

#include <string>
#include <vector>

class UIButton;

class ContinueWindowUI : public UIManager
{
    TS_BEHAVIOUR(ContinueWindowUI)
  public:
    std::string FailWindowName = "FailWindow";

    // Button [0], "continue": one gold, or the fail window when there is none.
    void OnRetryCurrentStageInPayJewely();
    // Button [1], "decline".
    void OnOpenFailWindow();
    // The loader adds one ball at the launcher and the launch cycle goes on.
    void ReTryGame();
    void OnDisableObject() { Show(false); }

    std::vector<UIButton*> m_ContinueWindowUI;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
    void OnEnable() override;
};
