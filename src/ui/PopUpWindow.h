#pragma once
// The banner played when a buff item starts: shown with the item's picture, its animation's end
// event hides it again and runs whatever the item left in EndAni (the homing missile waits on it).

#include "data/GameDelegates.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

class Animator;
class UIImage;

class PopUpWindow : public UIManager
{
    TS_BEHAVIOUR(PopUpWindow)
  public:
    // Idx is the item's BuffItemType.
    void OnPlayAni(int Idx);
    // The banner animation's end event.
    void OnEndAni();
    // The player quits or restarts from the pause window: no callback, just gone.
    void OnGameDisable();
    OnVoidDelegate& EndAni() { return m_EndAni; }

    // One picture per BuffItemType, in its order.
    std::vector<std::string> m_PopupSprite;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}

  private:
    void HookPauseQuit();

    // On this node.
    Animator* m_PopupAni = nullptr;
    UIImage* m_PopUpWindowImg = nullptr;
    OnVoidDelegate m_EndAni;
};
