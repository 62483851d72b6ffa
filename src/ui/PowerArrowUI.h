#pragma once
// The power bar at the launcher. Grows with the in-game display: for now it holds the fill.

#include "ui/UIManager.h"

class PowerArrowUI : public UIManager
{
    TS_BEHAVIOUR(PowerArrowUI)
  public:
    // The fill at this moment; the bar is emptied.
    float OnEndPowerStrength();

    float m_fFill = 0.0f;
};
