#pragma once
// The homing missile itself, tag "HomingMissile": from the launcher's muzzle it flies a high curve
// (a quartic Bézier through five points) to the first barrel still whole and breaks it. The flight
// takes 1 / fSpeed seconds, less when its trigger area meets the barrel first.

#include "data/GameDelegates.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "world/BrokenObject.h"
#include "world/DynamicObject.h"

#include <array>
#include <string>

class HomingMissileItem : public DynamicObject
{
    TS_BEHAVIOUR(HomingMissileItem)
  public:
    // How high above the muzzle the curve climbs.
    static constexpr float kClimb = 6.0f;

    void OnInitObject() override;
    void OnInitBezierPos();
    void OnStopRoutine();
    OnVoidDelegate& CollsionDelegate() { return m_CollsionDelegate; }
    bool Flying() const { return IsRoutineRunning(kRoutine); }
    BrokenObject* Target() const { return m_Beerbarrel.Get(); }

    // P0..P4 of the path from muzzle to target, and the target found (null when every goal is broken).
    static BrokenObject* OnFindTarget(Vector2& target);
    static void OnControlPoints(Vector2 muzzle, Vector2 target, std::array<Vector2, 5>& points);
    static Vector2 OnBezier(const std::array<Vector2, 5>& points, float t);

    std::array<Vector2, 5> m_Points{};
    bool m_bStartRoutine = true;
    bool m_bInit = false;
    Handle<BrokenObject> m_Beerbarrel;
    float fx = 0.0f;
    float fSpeed = 1.0f;
    float m_Rot = 0.0f; // degrees about z
    OnVoidDelegate m_CollsionDelegate;

  protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

  private:
    static constexpr const char* kRoutine = "GotoBall";
    Routine GotoBall();
    void OnHitTarget();
    void HookPauseQuit(bool add);
};
