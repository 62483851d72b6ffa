#pragma once
// The pause window. Grows with the option windows: for now it only counts being asked to show the sound
// switches' icons.

#include "ui/UIManager.h"

class PauseWindowUI : public UIManager
{
    TS_BEHAVIOUR(PauseWindowUI)
  public:
    void OnChangeAudioSprite() { ++m_iChangeAudioSpriteCount; }

    int m_iChangeAudioSpriteCount = 0;
};
