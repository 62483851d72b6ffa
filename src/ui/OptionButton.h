/*
 * Names the button after its node in the menu group and adjusts its position to the screen's
 * ratio.
 */
#pragma once
// The menu's option button.

#include "ui/ButtonManager.h"

class OptionButton : public ButtonManager
{
    TS_BEHAVIOUR(OptionButton)
  protected:
    void OnInitUI() override { NameAfterNode(UIType::MenuUIType); }
    void OnAdjustResolution() override { OnAdjustPositionbyResolutionRatio(); }
};
