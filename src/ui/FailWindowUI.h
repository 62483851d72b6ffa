#pragma once
// The window of a failed stage. Grows with the result windows: restart, menu, the fail jingle and the
// stage music's stop join it there; for now it shows, hides and runs FailDelegate on each opening.

#include "data/GameDelegates.h"
#include "ui/UIManager.h"

#include <vector>

class UIButton;

class FailWindowUI : public UIManager
{
    TS_BEHAVIOUR(FailWindowUI)
  public:
    // Run each time the window opens after start-up; the pet sets it.
    OnVoidDelegate& FailDelegate() { return m_FailDelegate; }

    std::vector<UIButton*> m_FailWindowButton;
    bool bInit = false;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
    void OnEnable() override;

  private:
    OnVoidDelegate m_FailDelegate;
};
