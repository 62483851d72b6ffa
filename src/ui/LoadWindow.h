#pragma once
// Asks before a cloud copy replaces the progress: confirm or cancel. Both close it; the confirm
// button starts the cloud load once every part has registered (a second after start-up). Each time it
// opens it asks the games server for the cloud copy and shows its time, stars and gold beside this
// device's, so the player sees what would replace what.

#include "engine/Node.h"
#include "ui/UIManager.h"

#include <vector>

class UIButton;
class UIText;

class LoadWindow : public UIManager
{
    TS_BEHAVIOUR(LoadWindow)
  public:
    void OnButtonInit();
    bool ConfirmBound() const { return m_bBound; }

    // Parts of this window's own tree.
    std::vector<UIButton*> m_LoadWindow; // [0] confirm, [1] cancel
    UIText* m_CompareText = nullptr;
    // Bumped at each opening, so an answer for an earlier one is dropped.
    int m_iPeek = 0;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
    void OnEnable() override;

  private:
    void OnHide() { Show(false); }
    void OnConfirm();
    bool m_bBound = false;
};
