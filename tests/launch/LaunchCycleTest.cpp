// The launch cycle's rules on the real main scene and stage 0-0.

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/MainSceneFixture.h"
#include "game/PlayerManager.h"
#include "game/SuccessManager.h"
#include "launch/BallDestoryEffect.h"
#include "launch/BallManager.h"
#include "launch/BallMoveManager.h"
#include "launch/BallStateManager.h"
#include "launch/PlayerInputManager.h"
#include "obstacles/Beerbarrel.h"
#include "ui/UIFindManager.h"
#include "ui/UIManager.h"
#include "world/ObjectfindManager.h"

#include <gtest/gtest.h>

namespace
{
// Both functions are static and need no scene, so their formulas are checked with plain numbers.
TEST(LaunchArithmetic, AngleFromDragClampsAndPowerGrowsWithTheSquare)
{
    struct AngleCase
    {
        float dy;
        float confirmed;
        float expected;
    };
    // A drag over the full 7.2 is worth 90 degrees, added to the angle confirmed before and
    // clamped to 0..90. So 0.8 gives 0.8 / 7.2 * 90 = 10, plus 10 is 20; -1.8 gives -22.5, plus 45
    // is 22.5; -9 would give -67.5 and is held at 0.
    const AngleCase angles[] = {{7.2f, 0.0f, 90.0f},
                                {3.6f, 45.0f, 90.0f},
                                {-1.8f, 45.0f, 22.5f},
                                {-9.0f, 45.0f, 0.0f},
                                {0.8f, 10.0f, 20.0f}};
    for (const AngleCase& c : angles)
    {
        EXPECT_NEAR(PlayerInputManager::AngleFromDrag(1.0f, 1.0f + c.dy, 7.2f, c.confirmed), c.expected,
                    1e-4f)
            << c.dy;
    }
    // Half of the full drag length gives 0.5 * 0.5 = 0.25 of the power.
    EXPECT_NEAR(PlayerInputManager::PowerFromDrag({0, 0}, {1.5f, 0}, 3.0f), 0.25f, 1e-6f);
    EXPECT_EQ(PlayerInputManager::PowerFromDrag({0, 0}, {0, 3.0f}, 3.0f), 1.0f);
    // The drag's length counts, not one axis: (5, 5) is about 7.07 long, over the limit of 3, so
    // the power stays at 1.
    EXPECT_EQ(PlayerInputManager::PowerFromDrag({0, 0}, {5, 5}, 3.0f), 1.0f);
}

class LaunchCycleTest : public MainSceneFixture
{
  protected:
    void SetUp() override
    {
        MainSceneFixture::SetUp();
        input = dynamic_cast<PlayerInputManager*>(PlayerManager::instacne->lPlayerInputManager());
        ASSERT_NE(input, nullptr);
    }

    // Gives null when no ball is registered or the first entry is not a BallManager. After a ball
    // has left the list, a new call may return a different one.
    BallManager* FirstBall() const
    {
        auto* balls = ObjectfindManager::instance->OnGetBallObjects();
        return balls->empty() ? nullptr : dynamic_cast<BallManager*>((*balls)[0].Get());
    }

    // Steps a frame after queueing, so a press and a release sent through here reach the game in
    // separate frames.
    void Touch(TouchPhase phase, Vector2 p)
    {
        Input::QueueTouch(0, phase, p);
        scene.StepFrame();
    }

    PlayerInputManager* input = nullptr;
};

// The same press and release is made three times at one point: too early, in the angle phase, and
// in the power phase. What differs is the moment and the phase, so the outcomes show the timing
// rules rather than the effect of a drag.
TEST_F(LaunchCycleTest, AReleaseWithinTheFirstThirdOfASecondIsIgnored)
{
    ASSERT_TRUE(input->IsReadingInput());
    EXPECT_EQ(input->Phase(), InputType::AngleInput);
    Touch(TouchPhase::Began, {800, 360});
    Touch(TouchPhase::Ended, {800, 360}); // about 0.03 s after the input began
    EXPECT_EQ(input->Phase(), InputType::AngleInput);
    // Twenty frames at 60 a second are about 0.33 s, enough to leave the early period in which a
    // release is ignored.
    scene.StepFrames(20);
    // Lone clicks take effect once they can no longer be half of a double click (0.5 s).
    Touch(TouchPhase::Began, {800, 360});
    Touch(TouchPhase::Ended, {800, 360});
    scene.StepFrames(30);
    EXPECT_EQ(input->Phase(), InputType::PowerInput);
    // A release in the power phase without a drag launches with an empty bar: the ball just drops.
    Touch(TouchPhase::Began, {800, 360});
    Touch(TouchPhase::Ended, {800, 360});
    scene.StepFrames(30);
    EXPECT_FALSE(input->IsReadingInput());
    EXPECT_EQ(FirstBall()->BallStateManager()->ballState(), BallState::BallFlying);
    // With no power the launch gives no sideways speed, whatever the angle, which tells a drop
    // from a weak shot.
    EXPECT_NEAR(FirstBall()->PhysicsBody()->Velocity().x, 0.0f, 1e-3f);
}

// The flight must end by its time limit here, so the setup removes what could bring the ball to
// rest or make it hit something.
TEST_F(LaunchCycleTest, ABallThatNeverRestsEndsItsFlightAfterFifteenSeconds)
{
    BallManager* ball = FirstBall();
    auto* state = dynamic_cast<BallStateManager*>(ball->BallStateManager());
    ball->GetNode()->SetActive(true);
    // Gravity is switched off on the body and, below, in the move manager together with the push
    // force. If one of them stayed on, the ball would not keep its slow drift.
    ball->PhysicsBody()->SetGravityScale(0.0f);
    state->OnChangeStateType(BallState::BallFlying);
    ball->m_lBallMoveManager->m_bEnablePushForce = false;
    ball->m_lBallMoveManager->m_fGravity = 0.0f;
    ball->PhysicsBody()->WakeUp();
    ball->PhysicsBody()->SetVelocity({0.0f, 0.3f}); // drifts up slowly, touching nothing
    // The two waits bracket the limit: after 14 s the ball must still fly, after 16 s it must be
    // gone. At 0.3 units a second it has risen about 4.2 units by the first check.
    scene.StepFrames(60 * 14);
    EXPECT_EQ(state->ballState(), BallState::BallFlying);
    scene.StepFrames(60 * 2);
    EXPECT_EQ(ObjectfindManager::instance->OnGetBallObjects()->size(), 2u); // it ended and left
}

// The barrel is broken twice and the judgement is then asked for directly, all without stepping a
// frame. The counter on the success delegate shows how many times the stage was really cleared.
TEST_F(LaunchCycleTest, AskingForTheJudgementTwiceInOneFrameEndsTheStageOnce)
{
    auto* goals = ObjectfindManager::instance->OnGetBrokeObjects();
    ASSERT_FALSE(goals->empty());
    auto* barrel = dynamic_cast<Beerbarrel*>((*goals)[0].Get());
    int clears = 0;
    struct Counter
    {
        int* n;
        void On() { ++*n; }
    } counter{&clears};
    SuccessManager* judge = GameProcess::m_lGameProcess->successManager();
    // The counter is attached before the barrel breaks, so a clear raised inside the first call
    // would be counted too.
    judge->SuccessDelegate().Add(&counter, &Counter::On);
    barrel->BrokeBeerbarrel();
    barrel->BrokeBeerbarrel();
    EXPECT_TRUE(judge->OnJugementSuccess());
    EXPECT_EQ(clears, 1);
    EXPECT_FALSE(GameProcess::m_lGameProcess->bGameProceeding());
}
TEST_F(LaunchCycleTest, ABallRestingAfterItsFirstSecondEndsItsFlightAndTheNextIsReadied)
{
    Input::QueueTouch(0, TouchPhase::Began, {800, 360});
    // The first press is held for 25 frames, about 0.42 s, so its release falls after the early
    // period in which releases are ignored.
    scene.StepFrames(25);
    Input::QueueTouch(0, TouchPhase::Ended, {800, 360});
    scene.StepFrames(2);
    Input::QueueTouch(0, TouchPhase::Began, {800, 360});
    Input::QueueTouch(0, TouchPhase::Ended, {800, 360}); // no drag: the ball drops at the muzzle
    // A lone click takes effect once it can no longer be half of a double click (0.5 s).
    scene.StepFrames(3 + 30);
    BallManager* ball = FirstBall();
    auto* state = dynamic_cast<BallStateManager*>(ball->BallStateManager());
    ASSERT_EQ(state->ballState(), BallState::BallFlying);
    // It lands and lies still well within a second, but the flight lasts past the first second.
    scene.StepFrames(50);
    EXPECT_EQ(state->ballState(), BallState::BallFlying);
    // Another second takes the flight past its first second but nowhere near the fifteen-second
    // limit, so it is the rest that ends it.
    scene.StepFrames(60);
    EXPECT_EQ(ObjectfindManager::instance->OnGetBallObjects()->size(), 2u);
    // Either state is accepted, because the renewal for the next ball may still be pending or may
    // already have run by this frame.
    EXPECT_TRUE(input->IsInvoking("OnRenewInput") || input->IsReadingInput());
}

// The effect is driven by direct calls instead of its animation, so the end of the burst can be
// tested without waiting for frames.
TEST_F(LaunchCycleTest, TheDestroyEffectEndsItsBallsFlightOnceAndOnlyHidesForAMissile)
{
    Node* effectNode = scene.CreateNode("Effect");
    auto* effect = effectNode->AddComponent<BallDestoryEffect>();
    BallManager* ball = FirstBall();
    ball->GetNode()->SetActive(true);
    // The ball is put into its destroyed state first, as it would be when a burst starts, and the
    // effect is given the ball before it is initialised.
    ball->BallStateManager()->ChangeStateDeleget().Invoke(BallState::BallDestory);
    effect->SetballManager(ball);
    effect->OnAniInit();
    effect->OnDestoryEffectEnd();
    EXPECT_FALSE(effectNode->ActiveSelf());
    EXPECT_EQ(ObjectfindManager::instance->OnGetBallObjects()->size(), 2u);
    // Shown again so that the second call has something to hide. The first end let go of the ball,
    // so the count of two must not drop further.
    effectNode->SetActive(true);
    effect->OnDestoryEffectEnd(); // no ball now: it only hides
    EXPECT_FALSE(effectNode->ActiveSelf());
    EXPECT_EQ(ObjectfindManager::instance->OnGetBallObjects()->size(), 2u);
}
TEST_F(LaunchCycleTest, EscapeDuringAStageStopsTimeAndShowsThePauseWindow)
{
    Input::SetKey(KeyCode::Escape, true);
    scene.StepFrame();
    Input::SetKey(KeyCode::Escape, false);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    UIManager* pause = UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, "PauseWindow");
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->GetNode()->ActiveSelf());
    // The time scale is static and not part of the scene, so it is put back by hand; left at zero
    // it could freeze what runs afterwards.
    Time::SetTimeScale(1.0f);
}
} // namespace
