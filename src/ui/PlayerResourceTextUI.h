#pragma once
// The gold counter. It belongs to the menu; the buff shop borrows it onto the in-game canvas while it
// is open during a stage, so the gold stays in view above the shop.

#include "engine/Object.h"
#include "ui/UIManager.h"

class Node;
class UIText;

class PlayerResourceTextUI : public UIManager
{
    TS_BEHAVIOUR(PlayerResourceTextUI)
  public:
    // Shows the player's gold; runs on every change of gold.
    void OnRenewText();
    // bisThemaUI: back to the menu canvas; else onto the in-game canvas, shown.
    void OnResourceParentChange(bool bisThemaUI);

    // A child of this label.
    UIText* m_PlayerResrouce = nullptr;
    // The two canvases the label moves between; handles, since they are elsewhere in the scene.
    Handle<Node> m_ThemaUICanvas;
    Handle<Node> m_InGameCanvas;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override { OnAdjustPositionbyResolutionRatio(); }
};
