// Springs, forks, arrow walls and mushrooms: which way each pushes, that heavy and light balls leave
// alike, that a reused copy points along its new turn, and what real contacts do.

#include "ContactFixture.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "launch/PuzzleBallObject.h"
#include "obstacles/ArrowWall.h"
#include "obstacles/ForkSpring.h"
#include "obstacles/Murshroom.h"
#include "obstacles/UnpleasantJelly.h"
#include "obstacles/WallSpring.h"

#include <cmath>
#include <string>

namespace
{
class PushObstaclesTest : public ContactFixture
{
  protected:
    // The velocity a still, weightless body of this mass has after one push from the obstacle.
    Vector2 PushedVelocity(StaticObject* obstacle, Vector3 ballAt, float mass)
    {
        BallManager* ball = Ball(ballAt, mass);
        obstacle->OnBallCollsion(ball);
        Steps(3); // at least one physics step; the force acts in one only
        const Vector2 v = ball->PhysicsBody()->Velocity();
        Return(ball);
        return v;
    }
};

TEST_F(PushObstaclesTest, EachPusherPushesItsWayAndBallsOfMassTenAndFiveLeaveAlike)
{
    struct Case
    {
        const char* name;
        float rotation;
        Vector3 ballOffset; // from the obstacle
        Vector2 direction;
        float strength;
    };
    const Case cases[] = {
        {"WallSpring", 0.0f, {0, 3, 0}, {0, 1}, 1000.0f},
        {"WallSpring", 90.0f, {-3, 0, 0}, {-1, 0}, 1000.0f},
        {"WallSpring", 180.0f, {0, -3, 0}, {0, -1}, 1000.0f},
        {"ArrowWallRight", 0.0f, {3, 0, 0}, {1, 0}, 2000.0f},
        {"ArrowWallRight", 60.0f, {3, 0, 0}, {1, 0}, 2000.0f}, // the arrow does not turn with the wall
        {"ArrowWallLeft", 135.0f, {-3, 0, 0}, {-1, 0}, 2000.0f},
        {"Murshroom", 0.0f, {0, 3, 0}, {0, 1}, 500.0f},
        {"Murshroom", 90.0f, {-3, 0, 0}, {-1, 0}, 500.0f},
        {"Murshroom", -90.0f, {3, 0, 0}, {1, 0}, 500.0f},
        {"ForkSpring", 0.0f, {3, 1, 0}, {1, 0}, 800.0f},
        {"ForkSpring", 0.0f, {-3, 1, 0}, {-1, 0}, 800.0f},
        {"ForkSpring", 0.0f, {0, 3, 0}, {-1, 0}, 800.0f}, // dead centre goes left
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.rotation));
        const Vector3 at{2.0f, 0.0f, 0.0f};
        auto* obstacle = Place<StaticObject>(c.name, at, c.rotation);
        ASSERT_NE(obstacle, nullptr);
        Steps(1); // its first frame: springs and arrows look up their parts then
        const Vector3 ballAt = at + c.ballOffset;
        // Change of velocity = force x step / mass, with the force scaled up by mass / 5.
        const Vector2 expected = c.direction * (c.strength * 0.02f / 5.0f);
        for (float mass : {5.0f, 10.0f})
        {
            SCOPED_TRACE(mass);
            const Vector2 v = PushedVelocity(obstacle, ballAt, mass);
            EXPECT_NEAR(v.x, expected.x, 1e-3f);
            EXPECT_NEAR(v.y, expected.y, 1e-3f);
        }
        Return(obstacle);
    }
}

TEST_F(PushObstaclesTest, AReusedCopyPushesAlongItsNewTurnOnly)
{
    // One copy of each, so taking it again gives the copy just returned.
    world.emplace([](ObjectPool& pool) { pool.bufferAmount = 1; });
    world->LoadTheme(0);
    for (const char* name : {"Murshroom", "WallSpring"})
    {
        SCOPED_TRACE(name);
        auto* first = Place<StaticObject>(name, {0, 0, 0}, 90.0f);
        Steps(1);
        Vector2 v = PushedVelocity(first, {-3, 0, 0}, 5.0f);
        EXPECT_LT(v.x, -0.5f);
        EXPECT_NEAR(v.y, 0.0f, 1e-3f);
        Return(first);

        auto* again = Place<StaticObject>(name, {4, 0, 0}, 0.0f);
        EXPECT_EQ(again, first);
        v = PushedVelocity(again, {4, 3, 0}, 5.0f);
        EXPECT_NEAR(v.x, 0.0f, 1e-3f);
        EXPECT_GT(v.y, 0.5f);
    }
    auto* mushroom = Place<Murshroom>("Murshroom", {0, 0, 0}, 0.0f);
    Return(mushroom);
    mushroom = Place<Murshroom>("Murshroom", {0, 0, 0}, 90.0f);
    EXPECT_NEAR(mushroom->m_vForceRot.x, -1.0f, 1e-5f);
    EXPECT_NEAR(mushroom->m_vForceRot.y, 0.0f, 1e-5f);
}

TEST_F(PushObstaclesTest, AForkPicksTheSideOfTheBodyAtEachTouch)
{
    auto* fork = Place<ForkSpring>("ForkSpring", {1, 0, 0});
    Steps(1);
    PushedVelocity(fork, {3, 0, 0}, 5.0f);
    EXPECT_EQ(fork->m_vForceRot, (Vector2{1, 0}));
    PushedVelocity(fork, {1, 2, 0}, 5.0f);
    EXPECT_EQ(fork->m_vForceRot, (Vector2{-1, 0}));
    EXPECT_TRUE(fork->m_ForkAni != nullptr);
    EXPECT_EQ(fork->m_ObjectSound->PlayCount(), 2);
}

TEST_F(PushObstaclesTest, TheStickyJellyHalvesWhatLeavesIt)
{
    auto* jelly = Place<UnpleasantJelly>("UnpleasantJelly", {0, 0, 0});
    BallManager* ball = Ball({0, 4, 0});
    ball->PhysicsBody()->SetVelocity({6.0f, -4.0f});
    jelly->OnBallCollsion(ball);
    EXPECT_EQ(ball->PhysicsBody()->Velocity(), (Vector2{3.0f, -2.0f}));
    EXPECT_EQ(jelly->m_ObjectSound->PlayCount(), 1);

    // A real landing: the puzzle ball leaves with half of the speed it bounced with.
    auto* puzzle = Place<PuzzleBallObject>("PuzzleBall", {0, 2, 0});
    puzzle->PhysicsBody()->SetGravityScale(0.0f);
    puzzle->PhysicsBody()->SetVelocity({0.0f, -8.0f});
    Steps(30);
    EXPECT_EQ(jelly->m_ObjectSound->PlayCount(), 2);
    EXPECT_LT(std::fabs(puzzle->PhysicsBody()->Velocity().y), 4.0f);
}

TEST_F(PushObstaclesTest, ABallThrownAtASpringComesBackFasterAndTheSpringBoings)
{
    auto* spring = Place<WallSpring>("WallSpring", {0, 0, 0}, 90.0f); // facing left
    BallManager* ball = Ball({-3, 0, 0});
    ball->PhysicsBody()->SetVelocity({6.0f, 0.0f});
    Steps(60);
    // A plain bounce would send it back at under 2; the spring adds 4 to that.
    EXPECT_LT(ball->PhysicsBody()->Velocity().x, -5.0f);
    EXPECT_EQ(spring->m_ObjectSound->PlayCount(), 1);
    EXPECT_TRUE(spring->m_WallSpringAnimator->IsInState("Boing") ||
                spring->m_WallSpringAnimator->IsInState("Idle"));
    EXPECT_NEAR(spring->m_vForceDir.x, -1.0f, 1e-5f);
}

TEST_F(PushObstaclesTest, APuzzleBallOnlyBouncesOffASpringOrAnArrowWall)
{
    for (const char* name : {"WallSpring", "ArrowWallLeft"})
    {
        SCOPED_TRACE(name);
        world.emplace();
        world->LoadTheme(0);
        auto* wall = Place<StaticObject>(name, {0, 0, 0}, std::string(name) == "WallSpring" ? 90.0f : 0.0f);
        auto* puzzle = Place<PuzzleBallObject>("PuzzleBall", {-3, 0, 0});
        puzzle->PhysicsBody()->SetGravityScale(0.0f);
        puzzle->PhysicsBody()->SetVelocity({6.0f, 0.0f});
        Steps(60);
        // No push on top of the bounce: it comes back no faster than it went.
        EXPECT_LT(puzzle->PhysicsBody()->Velocity().x, 0.0f);
        EXPECT_GT(puzzle->PhysicsBody()->Velocity().x, -6.0f);
        if (wall->m_ObjectSound != nullptr)
        {
            EXPECT_EQ(wall->m_ObjectSound->PlayCount(), 0);
        }
    }
}
} // namespace
