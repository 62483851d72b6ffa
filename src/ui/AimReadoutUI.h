#pragma once
// The quiet read-out beside the launcher while the player aims: the angle, and the power once it
// is being set ("45.0°", "45.0° · 62 %"). The protractor item's large read-out is its own.

#include "launch/lLaunchUI.h"
#include "ui/BallUIManager.h"

#include <cstddef>
#include <string>

class UIText;

class AimReadoutUI : public BallUIManager, public lAimReadoutUI
{
    TS_BEHAVIOUR(AimReadoutUI)
  public:
    static constexpr std::string_view kName = "AimReadout";
    // Power below 0 leaves it out (the angle phase).
    void OnRenewReadout(float fAngle, float fPower) override;
    void SetWorldPosition(Vector2 world) override { BallUIManager::SetWorldPosition(world); }
    Node* gameobject() const override { return GetNode(); }
    // "45.0°" and "45.0° · 62 %": the angle to the half degree the fine keys step by, the power
    // in whole percent as the bar shows it.
    static std::string ReadoutText(float fAngle, float fPower);

    // A part of this read-out's own tree.
    UIText* m_Text = nullptr;

  protected:
    void OnInitUI() override;

  private:
    // What the text shows: the angle to a tenth of a degree, and the power in whole percent.
    struct Shown
    {
        double angle = 0.0;
        long percent = 0;
        bool power = false;
    };
    static Shown ShownOf(float fAngle, float fPower);
    static std::string TextOf(const Shown& shown);
    // The text into buf (64 bytes are always enough); its length.
    static std::size_t WriteText(const Shown& shown, char* buf, std::size_t size);

    Shown m_Shown;
    std::string m_strShown; // the text last written
    bool m_bShown = false;
};
