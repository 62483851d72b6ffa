#pragma once
// The pause window. While it shows the game's time stands still (the pause button stopped it);
// hiding it by any means lets time run again. Grows with the option windows: restart, menu and the
// sound switches join it there; for now it counts being asked to show the sound switches' icons.

#include "data/GameDelegates.h"
#include "ui/UIManager.h"

#include <vector>

class UIButton;

class PauseWindowUI : public UIManager
{
    TS_BEHAVIOUR(PauseWindowUI)
  public:
    static constexpr std::string_view kName = "PauseWindow";

    void OnChangeAudioSprite() { ++m_iChangeAudioSpriteCount; }
    void OnContinueButtonClick();
    // Run when the player leaves the stage from this window; the banner and the items clean up there.
    OnVoidDelegate& GameQuit() { return m_GameQuit; }

    // [0] continue; the others join with the option windows.
    std::vector<UIButton*> m_PauseWindowButton;
    int m_iChangeAudioSpriteCount = 0;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
    void OnEnable() override;
    void OnDisable() override;

  private:
    OnVoidDelegate m_GameQuit;
};
