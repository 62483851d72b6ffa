#pragma once
// The UI parts the launch layer drives, as it sees them. The UI classes implement these and the
// stage context hands them out, so the launch input and the launcher include nothing of the UI.

#include "data/GameEnums.h"
#include "engine/Math.h"

class Node;

// A part the input shows and hides through its node.
class lLaunchUIPart
{
  public:
    virtual ~lLaunchUIPart() = default;
    virtual Node* gameobject() const = 0;
};

// The aiming arrow at the launcher.
class lAngleArrowUI : public lLaunchUIPart
{
  public:
    virtual void SetWorldPosition(Vector2 world) = 0;
    virtual void OnChangeAngle(float fAngle) = 0;
    virtual Node* ArrowTransform() const = 0;
    virtual Vector2 TipWorldPosition() const = 0;
};

// The power bar at the arrow's tip; it turns with the arrow, so its node's rotation is the launch
// direction.
class lPowerArrowUI : public lLaunchUIPart
{
  public:
    virtual void SetWorldPosition(Vector2 world) = 0;
    virtual float fBarStrenght() const = 0;
    virtual void SetfBarStrenght(float v) = 0;
    virtual float OnEndPowerStrength() = 0;
};

// The marker under the finger in the power phase.
class lTouchBallStrenth : public lLaunchUIPart
{
  public:
    virtual void SetWorldPosition(Vector2 world) = 0;
    virtual Node* CirclePower() const = 0;
};

class lBallCountUI : public lLaunchUIPart
{
  public:
    virtual void OnRenewBallCount(int iCount) = 0;
};

// The angle and power read-out beside the launcher.
class lAimReadoutUI : public lLaunchUIPart
{
  public:
    virtual void SetWorldPosition(Vector2 world) = 0;
    // Power below 0 leaves it out (the angle phase).
    virtual void OnRenewReadout(float fAngle, float fPower) = 0;
};

// The UI registry's say on whether a touch on the stage is the launch input's.
class lTouchInputGate
{
  public:
    virtual ~lTouchInputGate() = default;
    // False while any touch-blocking window is shown.
    virtual bool OnPlayerIsEnalbeTouchInput() const = 0;
};

// The item drawer, which marks the buffs the launcher has built in.
class lUseItemWindow
{
  public:
    virtual ~lUseItemWindow() = default;
    // Shows "∞" as the item's count.
    virtual void OnItemButtonInfintyCount(BuffItemType BuffType) = 0;
};
