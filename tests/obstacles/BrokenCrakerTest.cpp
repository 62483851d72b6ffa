// The cracker on its real template: what breaks it, the pieces' flight, and coming back whole.

#include "obstacles/BrokenCraker.h"

#include "../world/PlaceOnStage.h"
#include "../world/WorldFixture.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "launch/BallManager.h"
#include "launch/PuzzleBallObject.h"
#include "obstacles/BrokenPieceTable.h"

namespace
{
// Breaks the cracker with real balls or by a direct call and checks its state, box collider,
// visibility and four pieces. The tests place it from its template, step frames so that contacts
// and forces take effect, then read its members. A ball breaks it while a puzzle ball bounces off.
// The pool test needs the idle copies taken out first, so that the cracker it pooled is the one
// that returns.
class BrokenCrakerTest : public WorldFixture
{
  protected:
    BrokenCraker* Craker(Vector3 at = {0, 0, 0})
    {
        return PlaceOnStage<BrokenCraker>(*world, "BrokenCraker", at);
    }

    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            world->scene->StepFrame();
        }
    }
};

TEST_F(BrokenCrakerTest, TwoBallsAtOnceBreakItOnceAndThrowTheFourPiecesAlongTheTable)
{
    BrokenCraker* craker = Craker();
    ASSERT_NE(craker, nullptr);
    ASSERT_EQ(craker->m_BrokenBodies.size(), 4u);
    // Straight down breaks a cracker all the same; both land in the same step.
    for (float x : {-0.4f, 0.4f})
    {
        auto* ball = PlaceOnStage<BallManager>(*world, "NormalBall", {x, 1.2f, 0.0f});
        ball->GetNode()->SetActive(true);
        // Gravity is off, so both balls keep exactly the same downward speed from the same height
        // and reach the cracker together.
        ball->PhysicsBody()->SetGravityScale(0.0f);
        ball->PhysicsBody()->SetVelocity({0.0f, -6.0f});
    }
    for (int i = 0; i < 30 && craker->m_CrakerType == BrokenCraker::CrakerType::CombinedCraker; ++i)
    {
        world->scene->StepFrame();
    }
    ASSERT_EQ(craker->m_CrakerType, BrokenCraker::CrakerType::BrokedCraker);
    EXPECT_FALSE(craker->m_BoxCollider->Enabled());
    EXPECT_FLOAT_EQ(craker->ObjectRenderer()->GetColor().a, 0.0f);
    // The pieces get their force at the break, and one more frame lets it turn into the speed
    // measured below.
    world->scene->StepFrame();
    // Force times the 0.02 s step over a mass of 0.5. A second throw would double this, far
    // outside the 30 percent allowed below.
    const float speed = craker->fForce * 0.02f / 0.5f;
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        Rigidbody2D* piece = craker->m_BrokenBodies[i];
        ASSERT_TRUE(piece->GetNode()->ActiveSelf());
        const Vector2 dir = BrokenPieceTable::Direction(BrokenPieceTable::FivePieceAngles, i);
        const Vector2 v = piece->Velocity();
        // Thrown once, not once per ball; neighbours touching as they part bend it a little.
        EXPECT_NEAR(v.Magnitude(), speed, 0.3f * speed);
        // A cosine above 0.9 keeps each piece within about 26 degrees of its direction. The four
        // pieces use the first four entries of the five-piece table.
        EXPECT_GT(v.Normalized().x * dir.x + v.Normalized().y * dir.y, 0.9f);
    }
}

TEST_F(BrokenCrakerTest, APuzzleBallOnlyBouncesOffIt)
{
    BrokenCraker* craker = Craker();
    auto* puzzle = PlaceOnStage<PuzzleBallObject>(*world, "PuzzleBall", {-1.4f, 0.0f, 0.0f});
    puzzle->PhysicsBody()->SetGravityScale(0.0f);
    puzzle->PhysicsBody()->SetVelocity({6.0f, 0.0f});
    // The gap of 1.4 units at speed 6 takes less than a quarter of a second, so 30 frames cover
    // the contact and the way back.
    Steps(30);
    EXPECT_LT(puzzle->PhysicsBody()->Velocity().x, 0.0f); // it bounced
    EXPECT_EQ(craker->m_CrakerType, BrokenCraker::CrakerType::CombinedCraker);
    EXPECT_TRUE(craker->m_BoxCollider->Enabled());
}

TEST_F(BrokenCrakerTest, ItComesBackWholeFromThePool)
{
    BrokenCraker* craker = Craker({1, 1, 0});
    // Idle copies are taken out and left inactive, which makes this cracker the only one the pool
    // can return later.
    while (world->pool->IdleCount("BrokenCraker") > 0)
    {
        Craker({-20, -20, 0})->GetNode()->SetActive(false);
    }
    std::vector<Vector3> placed;
    for (Rigidbody2D* body : craker->m_BrokenBodies)
    {
        placed.push_back(body->GetNode()->LocalPosition());
    }
    craker->OnBrokeCraker();
    Steps(20);
    // If the pieces had not moved, the position checks after pooling would pass without a reset.
    ASSERT_NE(craker->m_BrokenBodies[0]->GetNode()->LocalPosition(), placed[0]);

    world->pool->PoolObject(craker);
    // The new place differs from the first, which is why the pieces are compared by local
    // position.
    ASSERT_EQ(Craker({-4, 0, 0}), craker);
    EXPECT_EQ(craker->m_CrakerType, BrokenCraker::CrakerType::CombinedCraker);
    EXPECT_TRUE(craker->m_BoxCollider->Enabled());
    EXPECT_FLOAT_EQ(craker->ObjectRenderer()->GetColor().a, 1.0f);
    for (size_t i = 0; i < placed.size(); ++i)
    {
        EXPECT_FALSE(craker->m_BrokenBodies[i]->GetNode()->ActiveSelf());
        EXPECT_EQ(craker->m_BrokenBodies[i]->GetNode()->LocalPosition(), placed[i]);
    }
}
} // namespace
