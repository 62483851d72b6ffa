#pragma once
// The power bar at the launcher: a filled image that shows the full-power look at a fill of 1.

#include "ui/BallUIManager.h"

#include <string>
#include <vector>

class PowerArrowUI : public BallUIManager
{
    TS_BEHAVIOUR(PowerArrowUI)
public:
    float fBarStrenght() const { return m_fFill; }
    void SetfBarStrenght(float value);
    // The fill at this moment; the bar is emptied.
    float OnEndPowerStrength();

    std::vector<std::string> m_ForceImg; // [0] normal, [1] full power
    float m_fFill = 0.0f;

protected:
    void OnInitUI() override;
    void OnDisable() override;

private:
    void Refresh();
};
