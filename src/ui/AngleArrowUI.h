#pragma once
// The aiming arrow at the launcher. The power bar turns with it: the launch input reads the launch
// direction back from the power bar's rotation.

#include "engine/Math.h"
#include "launch/lLaunchUI.h"
#include "ui/BallUIManager.h"

#include <string>

class Node;

class AngleArrowUI : public BallUIManager, public lAngleArrowUI
{
    TS_BEHAVIOUR(AngleArrowUI)
  public:
    static constexpr std::string_view kName = "AngleArrow";

    // Degrees about the screen's z axis (the launch input keeps it within 0 to 90).
    void OnChangeAngle(float fAngle) override;
    Node* ArrowTransform() const override { return m_ArrowTransform; }
    // The arrow's tip (its first child), where the power bar goes, as a world point.
    Vector2 TipWorldPosition() const override;
    void SetWorldPosition(Vector2 world) override { BallUIManager::SetWorldPosition(world); }
    Node* gameobject() const override { return GetNode(); }

    // The picture that turns; its first child marks the tip.
    Node* m_ArrowTransform = nullptr;
    std::string m_BallPowerUI = "PowerArrow";

  protected:
    void OnInitUI() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector3 m_Angle;
};
