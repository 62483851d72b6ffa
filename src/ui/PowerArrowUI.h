#pragma once
// The power bar at the launcher's tip: a filled image that grows as the player drags, with the
// full-power picture once the fill reaches 1.

#include "launch/lLaunchUI.h"
#include "ui/BallUIManager.h"

#include <string>
#include <vector>

class PowerArrowUI : public BallUIManager, public lPowerArrowUI
{
    TS_BEHAVIOUR(PowerArrowUI)
  public:
    static constexpr std::string_view kName = "PowerArrow";

    float fBarStrenght() const override;
    // 0 to 1; the image clamps it.
    void SetfBarStrenght(float v) override;
    // The fill at this moment; the bar is emptied.
    float OnEndPowerStrength() override;
    void SetWorldPosition(Vector2 world) override { BallUIManager::SetWorldPosition(world); }
    Node* gameobject() const override { return GetNode(); }

    // [0] the normal bar, [1] the bar at full power.
    std::vector<std::string> m_ForceImg;

  protected:
    void OnInitUI() override;
    void OnDisable() override;

  private:
    void ShowSprite(size_t idx);
};
