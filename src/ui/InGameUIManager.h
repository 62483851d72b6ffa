#pragma once
// A plain registered element: its node's name, the group authored on it, placed for the screen shape.

#include "engine/Node.h"
#include "ui/UIManager.h"

class InGameUIManager : public UIManager
{
    TS_BEHAVIOUR(InGameUIManager)
  protected:
    void OnInitUI() override { m_strUIName = GetNode()->Name(); }
    void OnAdjustResolution() override { OnAdjustPositionbyResolutionRatio(); }
};
