#pragma once
// The power bar at the launcher's tip: a filled image that grows as the player drags, with the
// full-power picture once the fill reaches 1.

#include "ui/BallUIManager.h"

#include <string>
#include <vector>

class PowerArrowUI : public BallUIManager
{
    TS_BEHAVIOUR(PowerArrowUI)
  public:
    static constexpr std::string_view kName = "PowerArrow";

    float fBarStrenght() const;
    // 0 to 1; the image clamps it.
    void SetfBarStrenght(float v);
    // The fill at this moment; the bar is emptied.
    float OnEndPowerStrength();

    // [0] the normal bar, [1] the bar at full power.
    std::vector<std::string> m_ForceImg;

  protected:
    void OnInitUI() override;
    void OnDisable() override;

  private:
    void ShowSprite(size_t idx);
};
