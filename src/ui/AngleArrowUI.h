#pragma once
// The aiming arrow at the launcher; the power bar turns with it.

#include "ui/BallUIManager.h"

#include <string>

class AngleArrowUI : public BallUIManager
{
    TS_BEHAVIOUR(AngleArrowUI)
public:
    void OnChangeAngle(float fAngle);
    Node* ArrowTransform() const { return m_ArrowTransform; }
    // The arrow's tip (its arrow node's first child), where the power bar sits.
    Vector2 TipWorldPosition() const;

    Node* m_ArrowTransform = nullptr;
    std::string m_BallPowerUI = "PowerArrow";
    Vector3 m_Angle;

protected:
    void OnInitUI() override;
    void OnEnable() override;
    void OnDisable() override;
};
