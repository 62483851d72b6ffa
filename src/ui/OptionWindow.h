#pragma once
// The option window. Grows with the option windows: for now it only counts being asked to show the sound
// switches' icons.

#include "engine/Node.h"
#include "ui/UIManager.h"

class OptionWindow : public UIManager
{
    TS_BEHAVIOUR(OptionWindow)
  public:
    void OnChangeAudioSprite() { ++m_iChangeAudioSpriteCount; }

    int m_iChangeAudioSpriteCount = 0;

  protected:
    void OnInitUI() override { NameAfterNode(UIType::MenuUIType); }
    void OnAdjustResolution() override { OnAdjustPositionbyResolutionRatio(); }
};
