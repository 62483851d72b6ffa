#pragma once
// The pause window. While it shows the game's time stands still (the pause button stopped it);
// hiding it by any means lets time run again. Continue, restart the stage, back to the stage screen,
// and the sound and music switches (mirrored in the option menu).

#include "data/GameDelegates.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

class UIButton;
class UIImage;

class PauseWindowUI : public UIManager
{
    TS_BEHAVIOUR(PauseWindowUI)
  public:
    static constexpr std::string_view kName = "PauseWindow";

    void OnChangeAudioSprite() override;
    void OnChangeButtonIcon(bool bAudioisBGM, bool bAudioOn) override;
    void OnContinueButtonClick();
    void OnGameReStart();
    void GotoMenu();
    void OnSoundButtonClick();
    void OnBGMButtonClick();
    // Offered after three failures of the stage: plays its kept solution, then restarts it.
    void OnShowSolution();
    // Run when the player leaves the stage from this window; the banner and the items clean up there.
    OnVoidDelegate& GameQuit() { return m_GameQuit; }

    // [0] continue, [1] restart, [2] menu, [3] sound, [4] music
    std::vector<UIButton*> m_PauseWindowButton;
    std::vector<UIImage*> m_SoundButtonImg; // [0] sound, [1] music
    std::vector<std::string> m_SoundIcon;   // [0] on, [1] off
    std::vector<std::string> m_BgmIcon;
    UIButton* m_SolutionButton = nullptr; // shown only while the solution is offered
    std::string m_OptionName = "OptionWindow";
    int m_iChangeAudioSpriteCount = 0;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
    void OnEnable() override;
    void OnDisable() override;

  private:
    OnVoidDelegate m_GameQuit;
};
