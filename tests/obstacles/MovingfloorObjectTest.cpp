// The moving floor on its real template: leg times on straight and slanted paths, a floor that
// starts between its ends, the rider the loader puts on it, and a floor coming back from the pool.

#include "obstacles/MovingfloorObject.h"

#include "../world/PlaceOnStage.h"
#include "../world/StageText.h"
#include "../world/WorldFixture.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectfindManager.h"

#include <cmath>

namespace
{
using namespace StageText;

constexpr float Frame = 1.0f / 60.0f;

float Dist(Vector3 a, Vector3 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

class MovingfloorObjectTest : public WorldFixture
{
  protected:
    MovingfloorObject* Floor(Vector3 p0, Vector3 p1, float speed = 1.0f)
    {
        auto* floor = PlaceOnStage<MovingfloorObject>(*world, "MovingFloor", p0);
        floor->OnInitMovingVariable({p0, p1});
        floor->m_fSpeed = speed;
        return floor;
    }

    // The pool hands copies out in turn; takes copies until this one comes back, like a later stage.
    MovingfloorObject* TakeBack(MovingfloorObject* floor, Vector3 p0, Vector3 p1)
    {
        for (int i = 0; i < 20; ++i)
        {
            MovingfloorObject* copy = Floor(p0, p1);
            if (copy == floor || copy == nullptr)
            {
                return copy;
            }
        }
        return nullptr;
    }

    // Frames until the floor stands on `target`, or -1 when it has not got there that long.
    int FramesUntilAt(MovingfloorObject* floor, Vector3 target, int limit)
    {
        for (int i = 1; i <= limit; ++i)
        {
            world->scene->StepFrame();
            if (Dist(floor->GetNode()->Position(), target) < 1e-4f)
            {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(MovingfloorObjectTest, LegsLastTheirDistanceTimesHalfTheSpeedFactor)
{
    struct Case
    {
        const char* what;
        Vector3 p0, p1;
        float speed;
        float legSeconds;
    };
    const Case cases[] = {
        {"vertical", {0, 0, 0}, {0, 4, 0}, 1.0f, 2.0f},
        {"vertical, downwards", {2, 3, 0}, {2, -1, 0}, 1.0f, 2.0f},
        {"horizontal, slower", {-2, 1, 0}, {2, 1, 0}, 2.0f, 4.0f},
        // By its length 5, at the same pace as a straight path of that length.
        {"slanted", {0, 0, 0}, {3, 4, 0}, 1.0f, 2.5f},
        {"slanted, faster", {1, 1, 0}, {-5, -7, 0}, 0.5f, 2.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MovingfloorObject* floor = Floor(c.p0, c.p1, c.speed);
        floor->GetNode()->SetPosition({7, 7, 0}); // starting puts it on its first point
        floor->OnStartMoving();
        EXPECT_LT(Dist(floor->GetNode()->Position(), c.p0), 1e-5f);

        // It waits 0.2 s on the first point.
        for (int i = 0; i < 11; ++i)
        {
            world->scene->StepFrame();
        }
        EXPECT_LT(Dist(floor->GetNode()->Position(), c.p0), 1e-5f);

        const int legFrames = static_cast<int>(std::lround(c.legSeconds * 60.0f));
        const int there = FramesUntilAt(floor, c.p1, legFrames + 10) + 11;
        EXPECT_NEAR(there, 12 + legFrames, 2);
        EXPECT_NEAR(floor->MovingTimer(), c.legSeconds, 1e-4f);

        // Half way back, half way along: one pace for the whole leg.
        for (int i = 0; i < legFrames / 2; ++i)
        {
            world->scene->StepFrame();
        }
        const Vector3 mid{(c.p0.x + c.p1.x) / 2, (c.p0.y + c.p1.y) / 2, 0};
        const float perFrame = Dist(c.p0, c.p1) / static_cast<float>(legFrames);
        EXPECT_LT(Dist(floor->GetNode()->Position(), mid), 2.5f * perFrame);

        const int back = FramesUntilAt(floor, c.p0, legFrames + 10) + legFrames / 2;
        EXPECT_NEAR(back, legFrames, 2);
        world->pool->PoolObject(floor);
    }
}

TEST_F(MovingfloorObjectTest, AFloorLeftWhereItStandsFirstTravelsWhatRemainsOfTheLeg)
{
    MovingfloorObject* floor = Floor({0, 0, 0}, {0, 4, 0});
    floor->m_bInitPos = false;
    floor->GetNode()->SetPosition({0, 1, 0});
    floor->OnStartMoving();
    EXPECT_FLOAT_EQ(floor->GetNode()->Position().y, 1.0f);
    // 3 units still to go at 0.5 s each, after the 0.2 s wait; then the full 2 s leg back.
    EXPECT_NEAR(FramesUntilAt(floor, {0, 4, 0}, 200), 12 + 90, 2);
    EXPECT_NEAR(FramesUntilAt(floor, {0, 0, 0}, 200), 120, 2);
}

TEST_F(MovingfloorObjectTest, AFloorWithTwoEqualPointsStaysPutAndSaysSo)
{
    MovingfloorObject* floor = Floor({1, 1, 0}, {1, 1, 0});
    floor->OnStartMoving();
    for (int i = 0; i < 30; ++i)
    {
        world->scene->StepFrame();
    }
    EXPECT_FLOAT_EQ(floor->GetNode()->Position().x, 1.0f);
    EXPECT_FALSE(world->scene->Tweens().IsTweening(floor->GetNode()));
    ASSERT_FALSE(Debug::Captured().empty());
    EXPECT_EQ(Debug::Captured().back(),
              "MovingfloorObject MovingFloor: its two points must differ; it stays put");
}

TEST_F(MovingfloorObjectTest, TheRiderTheLoaderPutsOnItRidesAlong)
{
    ASSERT_TRUE(world->loader->OnLoadStageObject(Stage(
        {Moving("MovingFloor", 3.0f, 2.0f, 3.0f, 6.0f), Entry(kGoal, "Beerbarrel", 3.0f, 3.0f, 0, true)},
        1)));
    auto* floor = dynamic_cast<MovingfloorObject*>(
        world->registry->OnFindGameObjects(ObjectType::Floor)->front().Get());
    ASSERT_NE(floor, nullptr);
    Node* rider = world->registry->OnFindGameObjects(ObjectType::GoalInObject)->front()->GetNode();
    ASSERT_EQ(rider->Parent(), floor->GetNode());

    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 12 + 120 + 60; ++i)
    {
        world->scene->StepFrame();
        const float above = rider->Position().y - floor->GetNode()->Position().y;
        lowest = std::min(lowest, above);
        highest = std::max(highest, above);
        EXPECT_NEAR(rider->Position().x, 3.0f, 0.05f) << "frame " << i;
    }
    // Up to (3, 6) and half way back down, the barrel on top all the way.
    EXPECT_NEAR(floor->GetNode()->Position().y, 4.0f, 0.05f);
    EXPECT_GT(lowest, 0.5f);
    EXPECT_LT(highest, 1.2f);
}

TEST_F(MovingfloorObjectTest, TakenAgainFromThePoolItStartsFromItsFirstPoint)
{
    MovingfloorObject* floor = Floor({0, 0, 0}, {0, 4, 0});
    floor->OnStartMoving();
    for (int i = 0; i < 60; ++i)
    {
        world->scene->StepFrame();
    }
    ASSERT_GT(floor->GetNode()->Position().y, 1.0f); // under way
    world->pool->PoolObject(floor);

    // Also pooled while its start is still pending.
    auto* again = TakeBack(floor, {5, 0, 0}, {5, -2, 0});
    ASSERT_EQ(again, floor);
    again->OnStartMoving();
    world->scene->StepFrame();
    world->pool->PoolObject(again);

    again = TakeBack(floor, {-4, 1, 0}, {0, 1, 0});
    ASSERT_EQ(again, floor);
    for (int i = 0; i < 30; ++i)
    {
        world->scene->StepFrame();
    }
    // Nothing of its earlier legs moves it before it is started.
    EXPECT_LT(Dist(again->GetNode()->Position(), {-4, 1, 0}), 1e-5f);
    again->OnStartMoving();
    EXPECT_NEAR(FramesUntilAt(again, {0, 1, 0}, 200), 12 + 120, 2);
    EXPECT_NEAR(FramesUntilAt(again, {-4, 1, 0}, 200), 120, 2);
}
} // namespace
