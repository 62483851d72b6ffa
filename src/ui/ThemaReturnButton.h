#pragma once
// The stage screen's back button: to the theme map, and the theme's pooled objects go.

#include "engine/Node.h"
#include "ui/ButtonManager.h"

class ThemaReturnButton : public ButtonManager
{
    TS_BEHAVIOUR(ThemaReturnButton)
  public:
    void ThemaButtonReturn();

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
};
