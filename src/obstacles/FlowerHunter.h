#pragma once
// A flower that swallows a ball or a split missile entering its mouth. A wider area around it
// (FlowerCheckBox) opens the mouth while something is near. The swallowed body is drawn along a
// curve into the flower while it fades and shrinks; a ball's flight then ends, a missile vanishes.
// FlowerDummy is scene decoration: it swallows its own ball, whatever set it off.

#include "data/GameDelegates.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "world/DynamicObject.h"
#include "world/StaticObject.h"

#include <array>
#include <vector>

class Animator;
class BallManager;
class DynamicObject;
class FlowerCheckBox;
class SpriteRenderer;

class FlowerHunter : public StaticObject
{
    TS_BEHAVIOUR(FlowerHunter)
  public:
    enum class FlowerState : int
    {
        FlowerIdle = 0,
        FlowerOpenMouth = 1,
        FlowerEating = 2,
    };

    void OnInitObject() override;
    void OnBallCollsion(BallManager* ball) override;
    void OnObjectCollsion(DynamicObject* object) override;

    void OnFlowerState(FlowerState state);
    void OnFlowerIdle();
    void OnFlowerOpenMouth();
    void OnFlowerEating();
    void tweenOnUpdateCallBack(float newValue);
    void OnIdleDelegatAdd();
    void OnInitFlower();
    void OnGetbackBall();

    FlowerState State() const { return m_FlowerState; }
    DynamicObject* HeldBody() const { return m_BallObject.Get(); }

    // Parts of this flower's own tree.
    Animator* FlowerAnimator = nullptr;
    FlowerCheckBox* m_FlowerCheckBox = nullptr;
    float fSpeed = 13.0f;
    float fCurvet = 0.0f;
    float fdiagonal = 0.0f;
    std::array<Vector3, 3> m_vTriangle{};

  protected:
    void OnTriggerEnter2D(Collider2D& other) override;

  private:
    void OnCatch(DynamicObject* body);
    Routine BallEating();

    FlowerState m_FlowerState = FlowerState::FlowerIdle;
    OnVoidDelegate m_VoidDelegate;
    bool m_bEnableAddDelegate = true;
    Handle<DynamicObject> m_BallObject;
    Handle<BallManager> m_SubscribedBall; // the throwing ball whose end we listen to
};

class FlowerCheckBox : public Behaviour
{
    TS_BEHAVIOUR(FlowerCheckBox)
  public:
    const std::vector<Handle<Node>>& InBallObjectList() const { return m_InBallObjectList; }
    void OnClear() { m_InBallObjectList.clear(); }

    // The flower whose tree this box is part of.
    FlowerHunter* m_FlowerHunter = nullptr;

  protected:
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

  private:
    std::vector<Handle<Node>> m_InBallObjectList;
};

class FlowerDummy : public Behaviour
{
    TS_BEHAVIOUR(FlowerDummy)
  public:
    void OnBallCollsion(BallManager* ball);
    void tweenOnUpdateCallBack(float newValue);
    void OnGetbackBall();

    Animator* FlowerAnimator = nullptr; // a part of this flower's own tree
    // The ball it plays with and that ball's picture, another object: handles.
    Handle<BallManager> BAll;
    float fSpeed = 10.0f;
    float fCurvet = 0.0f;
    float fdiagonal = 0.0f;
    std::array<Vector3, 3> m_vTriangle{};

  protected:
    void OnTriggerEnter2D(Collider2D& other) override;

  private:
    Routine BallEating();

    Handle<BallManager> m_BallObject;
    Handle<SpriteRenderer> m_BallRender;
};

namespace FlowerCurve
{
// The three points of the swallow: start, end and the right-angle corner on the left of the travel.
std::array<Vector3, 3> Build(Vector3 start, Vector3 end, float& diagonal);
} // namespace FlowerCurve
