#pragma once
// The marker under the finger in the power phase: the launch input puts it on the press point and
// scales its circle with the drag strength. Like the launcher's elements it stays on its world point.

#include "engine/Math.h"
#include "launch/lLaunchUI.h"
#include "ui/CanvasPlacement.h"
#include "ui/UIManager.h"

class Node;

class TouchBallStrenth : public UIManager, public lTouchBallStrenth
{
    TS_BEHAVIOUR(TouchBallStrenth)
  public:
    Node* CirclePower() const override { return m_CirclePower; }
    void SetWorldPosition(Vector2 world) override;
    Node* gameobject() const override { return GetNode(); }
    Vector2 WorldPosition() const { return m_vWorldPosition; }

    // A child of this node.
    Node* m_CirclePower = nullptr;

  protected:
    void OnInitUI() override { NameAfterNode(UIType::BallUIType); }
    void OnAdjustResolution() override {}
    void LateUpdate() override;

  private:
    void FollowWorldPosition();

    Vector2 m_vWorldPosition;
    bool m_bFollowWorld = false;
    PivotMemo m_Placed;
};
