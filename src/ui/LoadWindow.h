#pragma once
// Asks before a cloud copy replaces the progress: confirm or cancel. Both close it; the confirm
// button starts the cloud load once every part has registered (a second after start-up).

#include "engine/Node.h"
#include "ui/UIManager.h"

#include <vector>

class UIButton;

class LoadWindow : public UIManager
{
    TS_BEHAVIOUR(LoadWindow)
  public:
    void OnButtonInit();
    bool ConfirmBound() const { return m_bBound; }

    std::vector<UIButton*> m_LoadWindow; // [0] confirm, [1] cancel

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}

  private:
    void OnHide() { Show(false); }
    void OnConfirm();
    bool m_bBound = false;
};
