#pragma once
// The window of a failed stage: restart or back to the menu. Runs FailDelegate each time it opens.
// Opening it stops the stage music and plays the fail jingle.

#include "data/GameDelegates.h"
#include "ui/UIManager.h"

#include <vector>

class AudioSource;
class UIButton;

class FailWindowUI : public UIManager
{
    TS_BEHAVIOUR(FailWindowUI)
  public:
    // Run each time the window opens after start-up; the pet sets it.
    OnVoidDelegate& FailDelegate() { return m_FailDelegate; }

    std::vector<UIButton*> m_FailWindowButton; // [0] restart, [1] menu
    void OnGameReStart();
    void GotoMenu();
    bool bInit = false;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
    void OnEnable() override;

  private:
    OnVoidDelegate m_FailDelegate;
    // On this node.
    AudioSource* m_AudioSource = nullptr;
};
