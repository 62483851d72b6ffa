// Thorns and angry jellies: a ball that touches one is gone at once, the burst plays where it was,
// and only the burst's end ends its flight; a missile just bursts; a puzzle ball only bounces.

#include "ContactFixture.h"
#include "data/StaticData.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "launch/BallDestoryEffect.h"
#include "launch/PuzzleBallObject.h"
#include "launch/lBallStateManager.h"
#include "obstacles/AngryJelly.h"
#include "obstacles/Thorn.h"

#include <string>

namespace
{
class DestroyerTestMissile : public DynamicObject
{
    TS_BEHAVIOUR(DestroyerTestMissile)
};
TS_REGISTER(DestroyerTestMissile, DynamicObject, [](TypeBuilder<DestroyerTestMissile>&) {})

class BallDestroyerTest : public ContactFixture
{
  protected:
    BallState StateOf(BallManager* ball) { return ball->BallStateManager()->ballState(); }
};

// The order under test is touch, hidden ball with the burst playing, then the end of the flight.
// Ending the flight at the touch would skip the middle state, BallDestory, which is checked twice.
TEST_F(BallDestroyerTest, ABallThatTouchesItIsGoneAndItsFlightEndsWhenTheBurstEnds)
{
    for (const char* name : {"Thorn", "AngryJelly"})
    {
        SCOPED_TRACE(name);
        // A new world for each kind starts the sound count at zero and leaves no ball or burst
        // from the kind before.
        world.emplace();
        world->LoadTheme(0);
        auto* destroyer = Place<BallDestroyer>(name, {0, 0, 0});
        BallManager* ball = Ball({-3, 0.1f, 0});
        ball->BallStateManager()->ChangeStateDeleget().Invoke(BallState::BallFlying);
        ball->PhysicsBody()->SetVelocity({8.0f, 0.0f});
        int frames = 0;
        // The loop stops in the frame the ball disappears, so the checks below see the burst just
        // begun. Three units at speed 8 take about 23 frames, and the cap of 60 turns a miss into
        // a failure instead of an endless loop.
        while (ball->GetNode()->ActiveSelf() && frames < 60)
        {
            Steps(1);
            ++frames;
        }
        ASSERT_LT(frames, 60) << "the ball never reached it";
        EXPECT_EQ(StateOf(ball), BallState::BallDestory);
        BallDestoryEffect* effect = destroyer->m_BallDestoryEffect;
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->GetNode()->ActiveSelf());
        EXPECT_EQ(effect->ballManager(), ball);
        // The burst is placed at the ball's position, not at the middle of the destroyer.
        EXPECT_LT(std::fabs(effect->GetNode()->Position().x - ball->GetNode()->Position().x), 1e-4f);
        // A solid touch and the prickly area may both report it: one pop all the same.
        EXPECT_EQ(destroyer->m_ObjectSound->PlayCount(), 1);

        // The flight is still on while the burst plays, and over once it has.
        Steps(10);
        EXPECT_EQ(StateOf(ball), BallState::BallDestory);
        // Seventy frames after the touch the burst has finished: it has moved the ball to BallEnd,
        // hidden itself and let go of the ball.
        Steps(60);
        EXPECT_EQ(StateOf(ball), BallState::BallEnd);
        EXPECT_FALSE(effect->GetNode()->ActiveSelf());
        EXPECT_EQ(effect->ballManager(), nullptr);
    }
}

// Neither object may be handed to the effect as a ball. The missile still sets off the burst and
// one sound, the puzzle ball sets off nothing.
TEST_F(BallDestroyerTest, AMissileOnlyBurstsAndAPuzzleBallOnlyBounces)
{
    auto* thorn = Place<Thorn>("Thorn", {0, 0, 0});
    Node* node = world->scene->CreateNode("Missile", world->stageRoot);
    // The missile is marked in two ways, by the node's tag here and by its object type below.
    node->SetTag(std::string(StaticData::Multiplemissile));
    node->SetPosition({-3, 0, 0});
    auto* body = node->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    body->SetMass(1.0f);
    node->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    auto* missile = node->AddComponent<DestroyerTestMissile>();
    missile->m_ObjectType = ObjectType::Multiplemissile;
    missile->OnInitObject();
    body->SetVelocity({10.0f, 0.0f});
    // At speed 10 the 3 units to the thorn take about 18 frames, so 30 are enough for the hit.
    Steps(30);
    EXPECT_FALSE(node->ActiveSelf());
    // With no ball held, the end of the burst has no flight to finish and just hides the effect.
    EXPECT_EQ(thorn->m_BallDestoryEffect->ballManager(), nullptr);
    Steps(60);
    EXPECT_FALSE(thorn->m_BallDestoryEffect->GetNode()->ActiveSelf());
    EXPECT_EQ(thorn->m_ObjectSound->PlayCount(), 1);

    for (const char* name : {"Thorn", "AngryJelly"})
    {
        SCOPED_TRACE(name);
        world.emplace();
        world->LoadTheme(0);
        auto* destroyer = Place<BallDestroyer>(name, {0, 0, 0});
        auto* puzzle = Place<PuzzleBallObject>("PuzzleBall", {-3, 0, 0});
        puzzle->PhysicsBody()->SetGravityScale(0.0f);
        puzzle->PhysicsBody()->SetVelocity({6.0f, 0.0f});
        // In one second at speed 6 the ball could cover 6 units, twice the distance to the
        // destroyer, so the contact falls within this wait.
        Steps(60);
        EXPECT_TRUE(puzzle->GetNode()->ActiveSelf());
        EXPECT_FALSE(destroyer->m_BallDestoryEffect->GetNode()->ActiveSelf());
        EXPECT_EQ(destroyer->m_ObjectSound->PlayCount(), 0);
    }
}

TEST_F(BallDestroyerTest, ABurstCutShortByTheStageEndDoesNotComeBackWithTheNextStage)
{
    // With a buffer of one the pool keeps the returned thorn and hands the same object out again,
    // which the test needs to see leftover state.
    world.emplace([](ObjectPool& pool) { pool.bufferAmount = 1; });
    world->LoadTheme(0);
    auto* thorn = Place<Thorn>("Thorn", {0, 0, 0});
    BallManager* ball = Ball({0, 2, 0});
    // The burst is started by a direct call and the thorn goes back before any frame is stepped,
    // so the burst has had no chance to end by itself.
    thorn->OnBallCollsion(ball);
    Return(thorn);
    Return(ball);
    auto* again = Place<Thorn>("Thorn", {5, 0, 0});
    // If the pool gave out a different thorn, the checks below would pass without proving
    // anything.
    ASSERT_EQ(again, thorn);
    EXPECT_FALSE(thorn->m_BallDestoryEffect->GetNode()->ActiveSelf());
    // A ball still held here would belong to the last stage, and the end of a later burst could
    // act on it.
    EXPECT_EQ(thorn->m_BallDestoryEffect->ballManager(), nullptr);
}
} // namespace
