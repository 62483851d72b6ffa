#pragma once
// The option menu of the main screen: it slides out from the screen's right edge with the music and
// sound switches and the cloud save and load, and shows how a cloud request went.

#include "engine/Node.h"
#include "engine/Routine.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

class UIButton;
class UIImage;
class UIText;

class OptionWindow : public UIManager
{
    TS_BEHAVIOUR(OptionWindow)
  public:
    void OnOptionButtonClick();
    void OnOptionBack();
    void OnEndMovePage() { m_bEnableOptionWidowMove = true; }
    void OnSoundButtonClick();
    void OnBGMButtonClick();
    void OnChangeButtonIcon(bool bAudioisBGM, bool bAudioOn) override;
    void OnChangeAudioSprite() override;
    void OnGotoCloudSave();
    void OnGotoCloudLoad();
    void OnConnectResult(bool bSaveResult);
    void OnSaveDisappear();
    bool Out() const { return m_bOptionAtive; }
    bool Sliding() const { return !m_bEnableOptionWidowMove; }

    // [0] music, [1] sound, [2] cloud save, [3] cloud load
    std::vector<UIButton*> m_OptionButton;
    std::vector<std::string> m_SoundIcon; // [0] on, [1] off
    std::vector<std::string> m_BgmIcon;
    // Parts outside this window's tree (the load confirmation, the theme map's button and cloud
    // status): handles.
    Handle<Node> m_LoadWindow;
    Handle<UIButton> m_OptionToggle; // the menu's option button
    Handle<Node> m_SaveObject;
    Handle<UIText> m_SaveLoadingText;
    bool m_bOptionAtive = false;
    bool m_bEnableOptionWidowMove = true;
    float fMoveLength = 310.0f;
    std::vector<std::string> m_LoadingText{".Connect", "..Connect", "...Connect"};
    int m_SaveLoadIdx = 0;
    std::string m_SaveSuccess = "Save is success";
    std::string m_SaveFail = "Save is fail";
    std::string m_LoadSuccess = "Load is success";
    std::string m_LoadFail = "Load is fail";
    std::string m_ConnectSuccessResult;
    std::string m_ConnectFailResult;
    std::string m_PauseWindowName = "PauseWindow";
    int m_iChangeAudioSpriteCount = 0;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override;

  private:
    void Slide(float dx);
    void OnShowLoadWindow();
    void StartConnecting();
    Routine ConnectLoading();

    // On the option buttons, in this window's tree.
    std::vector<UIImage*> m_OptionImg;
    Vector3 m_vInPos;
};
