#pragma once
// Base of the elements drawn at the launcher. The launch input gives them world points; they keep
// their pivot on that point every LateUpdate (after the camera has moved for the frame).

#include "engine/Math.h"
#include "ui/CanvasPlacement.h"
#include "ui/UIManager.h"

class UIImage;

class BallUIManager : public UIManager
{
    TS_BEHAVIOUR(BallUIManager)
  public:
    // Places the element now and keeps it there as the camera moves.
    void SetWorldPosition(Vector2 world);
    Vector2 WorldPosition() const { return m_vWorldPosition; }

    // A part of this UI's own tree.
    UIImage* m_UIImg = nullptr;

  protected:
    // Placed at run time by the launch input, never for the screen shape.
    void OnAdjustResolution() override {}
    void LateUpdate() override;

  private:
    void FollowWorldPosition();

    Vector2 m_vWorldPosition;
    bool m_bFollowWorld = false;
    PivotMemo m_Placed; // the element stands still while the camera and the layout do
};
