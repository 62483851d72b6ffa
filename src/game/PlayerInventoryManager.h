#pragma once
// What the player owns. Grows with the inventory: skins owned and the buff stock join it there;
// for now it holds the two selections the stage loader reads.

#include "game/lPlayerInventoryManager.h"

class PlayerInventoryManager : public lPlayerInventoryManager
{
  public:
    LauncherType SelecetLauncher() const override { return m_SelecetLauncher; }
    BallType SelectBallType() const override { return m_SelectBallType; }
    void OnSelectLauncher(LauncherType type) { m_SelecetLauncher = type; }
    void OnSelectBall(BallType type) { m_SelectBallType = type; }

    LauncherType m_SelecetLauncher = LauncherType::NormalLauncher;
    BallType m_SelectBallType = BallType::NormalBall;
};
