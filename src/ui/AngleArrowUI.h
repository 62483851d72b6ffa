#pragma once
// The aiming arrow at the launcher. The power bar turns with it: the launch input reads the launch
// direction back from the power bar's rotation.

#include "engine/Math.h"
#include "engine/Object.h"
#include "launch/lLaunchUI.h"
#include "ui/BallUIManager.h"

#include <string>

class Node;
class PowerArrowUI;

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
    void LateUpdate() override;

  private:
    // Keeps a shown power bar on the tip. The arrow is drawn at one size on the screen, so when the
    // camera zooms (the stage's opening zoom, say, while a keyboard player is already setting the
    // power) the tip moves in the world, and a bar left on the world point it was given would drift
    // off the arrow, out into the middle of the screen.
    void KeepPowerBarOnTip();

    Vector3 m_Angle;
    Handle<PowerArrowUI> m_PowerBar;
    // What the bar's last placement was made from.
    struct TipMemo
    {
        Vector3 camera;
        float size = 0.0f;
        int width = 0;
        int height = 0;
        Vector2 world;
        float angle = 0.0f;
        bool placed = false;
    } m_TipMemo;
};
