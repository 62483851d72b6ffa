#pragma once
// A window of which only one shows at a time: showing it hides the one shown before.

#include "ui/UIManager.h"

class UIWindowManager : public UIManager
{
    TS_BEHAVIOUR(UIWindowManager)
  protected:
    void OnEnable() override;
};
