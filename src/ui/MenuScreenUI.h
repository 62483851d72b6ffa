#pragma once
// A menu screen that goes by its node name in its authored group, such as the stage screen
// ("StagePanel"). One that starts hidden lets its own parts start and register first.

#include "engine/Node.h"
#include "ui/UIManager.h"

class MenuScreenUI : public UIManager
{
    TS_BEHAVIOUR(MenuScreenUI)
  protected:
    void Start() override;
    void LateUpdate() override;
    void OnInitUI() override { m_strUIName = GetNode()->Name(); }
    void OnAdjustResolution() override {}

  private:
    bool m_bHideAfterStart = false;
};
