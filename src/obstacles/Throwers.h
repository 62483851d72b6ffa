#pragma once
// A monkey and a cat statue that throw spinning projectiles on the beat of their throwing
// animation: the animation calls the throw and, at its end, the stop; the thrower starts it again a
// second later. Every projectile is made once and kept: idle ones wait, inactive, under a holder.

#include "world/StaticObject.h"

#include <string>
#include <vector>

class Animator;
class Rigidbody2D;

class BananaObject : public Behaviour
{
    TS_BEHAVIOUR(BananaObject)
  public:
    void OnBananaDisappear();
    float Timer() const { return m_fTimer; }

    static constexpr float kLifeSeconds = 3.0f;
    static constexpr float kSpinDegreesPerSecond = 90.0f;

    // On this node, and the thrower's holder, this projectile's home: it flies loose beside the thrower but
    // is called home before the thrower goes back to the pool.
    Rigidbody2D* m_PhysicsBody = nullptr;
    float m_fBananaForce = 1000.0f;
    Node* m_ParentBanana = nullptr;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // The spin runs as a per-frame step rather than a routine, so a throw allocates nothing.
    void Update() override;

  private:
    float m_fTimer = 0.0f;
    bool m_bSpinning = false;
};

// What the monkey and the statue share: the projectile list, the holder and the launch point.
class ProjectileThrower : public StaticObject
{
    TS_BEHAVIOUR(ProjectileThrower)
  public:
    // The projectiles under this thrower's holder (home again before it goes back to the pool) and parts of
    // its own tree.
    std::vector<BananaObject*> m_BananaObjectList;
    Node* m_ShotBananaPos = nullptr;
    Node* m_BananaParent = nullptr;
    Animator* BananaMonkeyAnimator = nullptr;
    // The projectile's own template, copied when every one of them is in the air.
    std::string m_strProjectile;

  protected:
    ProjectileThrower() = default;
    void OnThrowOne();
    void OnSetThrowing(const char* parameter, bool throwing);
    void OnPutAway();
    void OnSubscribeBalls(void (ProjectileThrower::*onFlightEnd)(), void (ProjectileThrower::*onBallEnd)());

  private:
    BananaObject* OnTakeProjectile();
};

class BananaMonkey : public ProjectileThrower
{
    TS_BEHAVIOUR(BananaMonkey)
  public:
    void OnInitObject() override;
    void OnThrowingBanana();
    void OnTwiceThrowingBanana();
    void OnStopThrowingMotion();
    void OnStartThrowingMotion();
    void OnStopThrowingBanana();

  protected:
    void OnDisable() override;
};

class Catstatue : public ProjectileThrower
{
    TS_BEHAVIOUR(Catstatue)
  public:
    void OnInitObject() override;
    void ThrowingCat();
    void OnTwiceThrowingCat();
    void OnStopThrowingMotion();
    void OnStartThrowingMotion();
    void OnStopThrowingCat();
    void OnSubtractDelegate();

    std::string AniKey = "ThrowingCat";

  protected:
    void OnDisable() override;
};
