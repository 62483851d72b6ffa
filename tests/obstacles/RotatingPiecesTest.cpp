// The windmills, the rotating block and the spinning door on their real templates: angles over
// time, the door's collider sizes by hand and through its animation, and reuse from the pool.

#include "../world/PlaceOnStage.h"
#include "../world/WorldFixture.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "obstacles/PhysicsWindmillObject.h"
#include "obstacles/RotationObject.h"
#include "obstacles/RotationWall.h"
#include "obstacles/WindmillObject.h"

#include <box2d/box2d.h>
#include <cmath>

namespace
{
class RotatingPiecesTest : public WorldFixture
{
  protected:
    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            world->scene->StepFrame();
        }
    }

    template <class T> T* TakeBack(T* piece, const char* name)
    {
        world->pool->PoolObject(piece);
        for (int i = 0; i < 20; ++i)
        {
            T* copy = PlaceOnStage<T>(*world, name, {0, 0, 0});
            if (copy == piece || copy == nullptr)
            {
                return copy;
            }
        }
        return nullptr;
    }
};

TEST_F(RotatingPiecesTest, AWindmillTurnsThirtySixDegreesASecondAndStartsAgainPastAFullTurn)
{
    auto* mill = PlaceOnStage<WindmillObject>(*world, "WindmillObject", {0, 0, 0});
    ASSERT_NE(mill, nullptr);
    EXPECT_NEAR(mill->m_Rot, 0.6f, 1e-4f); // its first step runs at once
    Steps(299);
    EXPECT_NEAR(mill->m_Rot, 180.0f, 0.05f);
    EXPECT_NEAR(mill->GetNode()->EulerAngles().z, 180.0f, 0.05f);
    // The kinematic body is swung along, so the blades push what they meet.
    EXPECT_NEAR(mill->PhysicsBody()->Body()->GetAngle() * 180.0f / b2_pi, 180.0f, 1.0f);

    int wrapped = -1;
    float before = 0.0f;
    for (int i = 300; i < 700 && wrapped < 0; ++i)
    {
        before = mill->m_Rot;
        world->scene->StepFrame();
        if (mill->m_Rot < before)
        {
            wrapped = i;
        }
    }
    // Past 360 after ten seconds, then from 0 again on the next frame.
    EXPECT_NEAR(wrapped, 600, 2);
    EXPECT_GT(before, 360.0f);
    EXPECT_NEAR(mill->m_Rot, 0.6f, 1e-4f);
}

TEST_F(RotatingPiecesTest, APhysicsWindmillTurnsAtEveryPhysicsStep)
{
    auto* mill = PlaceOnStage<PhysicsWindmillObject>(*world, "PhysicsWindmillObject", {0, 0, 0});
    ASSERT_NE(mill, nullptr);
    const float first = mill->GetNode()->EulerAngles().z;
    EXPECT_NEAR(first, 72.0f / 60.0f, 1e-3f);
    Steps(60); // one second: fifty steps of 0.02 s, 1.44 degrees each
    EXPECT_NEAR(mill->GetNode()->EulerAngles().z - first, 72.0f, 1.5f);
    Steps(240);
    EXPECT_NEAR(mill->m_Rotation.z, std::fmod(first + 360.0f, 360.0f), 1.5f);
    EXPECT_LT(mill->m_Rotation.z, 360.0f); // kept within a turn
}

TEST_F(RotatingPiecesTest, ARotatingBlockTurnsAQuarterEveryOneAndAHalfSeconds)
{
    auto* block = PlaceOnStage<RotationObject>(*world, "RotationObject", {0, 0, 0});
    ASSERT_NE(block, nullptr);
    struct Sample
    {
        int frame;
        float angle;
    };
    // Just after each turn ends, and just before the next one begins.
    const Sample samples[] = {{62, 90},   {89, 90},   {152, 180}, {179, 180}, {242, 270},
                              {332, 360}, {359, 360}, {422, 90},  {512, 180}};
    int frame = 0;
    for (const Sample& s : samples)
    {
        Steps(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(block->m_Rot, s.angle, 0.5f) << "frame " << s.frame;
        EXPECT_NEAR(block->GetNode()->LocalEulerAngles().z, s.angle, 0.5f) << "frame " << s.frame;
    }
    EXPECT_EQ(block->m_idx, 2); // two quarter turns into its second cycle
}

TEST_F(RotatingPiecesTest, TakenAgainFromThePoolTheTurningPiecesStartFromZero)
{
    auto* mill = PlaceOnStage<WindmillObject>(*world, "WindmillObject", {0, 0, 0});
    auto* block = PlaceOnStage<RotationObject>(*world, "RotationObject", {0, 0, 0});
    Steps(200);
    mill = TakeBack(mill, "WindmillObject");
    block = TakeBack(block, "RotationObject");
    ASSERT_NE(mill, nullptr);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->m_idx, 0);
    EXPECT_FLOAT_EQ(block->m_Rot, 0.0f);
    // Initialised once more on the stage: still one turn's pace, no second cycle beside the first.
    mill->OnInitObject();
    block->OnInitObject();
    Steps(62);
    EXPECT_NEAR(mill->m_Rot, 63 * 0.6f, 0.05f);
    EXPECT_NEAR(block->m_Rot, 90.0f, 0.5f);
    Steps(27);
    EXPECT_NEAR(block->m_Rot, 90.0f, 0.5f);
}

TEST_F(RotatingPiecesTest, TheDoorsBoxGrowsThroughItsSizesAndOpeningStartsThemAgain)
{
    auto* door = PlaceOnStage<RotationWall>(*world, "RotationWall", {0, 0, 0});
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->m_BoxCollider, nullptr);
    EXPECT_FALSE(door->m_BoxCollider->Enabled());
    door->CancelInvoke(); // driven by hand here
    door->m_ColliderSize = {{0.2f, 2.0f}, {0.6f, 2.0f}, {1.0f, 2.0f}};

    const Vector2 expected[] = {{0.2f, 2.0f}, {0.6f, 2.0f}, {1.0f, 2.0f}, {0.2f, 2.0f}, {0.6f, 2.0f}};
    for (const Vector2& size : expected)
    {
        door->OnColliderSize();
        EXPECT_TRUE(door->m_BoxCollider->Enabled());
        EXPECT_EQ(door->m_BoxCollider->Size(), size);
    }
    door->OnOpenDoor();
    EXPECT_FALSE(door->m_BoxCollider->Enabled());
    EXPECT_EQ(door->m_iColliderSizeIdx, 0);
    door->OnColliderSize();
    EXPECT_EQ(door->m_BoxCollider->Size(), expected[0]);

    // A door authored with no sizes leaves its box alone.
    door->m_ColliderSize.clear();
    door->OnColliderSize();
    EXPECT_EQ(door->m_BoxCollider->Size(), expected[0]);
}

TEST_F(RotatingPiecesTest, TheDoorShutsOnItsAnimationAndOpensAgainInACycle)
{
    for (uint64_t seed : {1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        auto* door = PlaceOnStage<RotationWall>(*world, "RotationWall", {0, 0, 0});
        ASSERT_NE(door, nullptr);
        BoxCollider2D* box = door->m_BoxCollider;
        const std::vector<Vector2> sizes = door->m_ColliderSize;
        ASSERT_GE(sizes.size(), 2u);

        // Shuts within a second (and a frame for the animation to enter its state).
        int shut = -1;
        for (int i = 1; i <= 62 && shut < 0; ++i)
        {
            world->scene->StepFrame();
            shut = box->Enabled() ? i : -1;
        }
        ASSERT_GT(shut, 0);
        EXPECT_EQ(box->Size(), sizes.front());

        // While it swings shut the box only grows, from the first size to the last.
        float width = box->Size().x;
        for (int i = 0; i < 40; ++i)
        {
            world->scene->StepFrame();
            EXPECT_GE(box->Size().x, width - 1e-5f);
            width = box->Size().x;
        }
        EXPECT_EQ(box->Size(), sizes.back());
        EXPECT_TRUE(box->Enabled());

        // Open again after its closed spell; shut again a second after it has opened.
        int opened = -1;
        for (int i = 1; i <= 200 && opened < 0; ++i)
        {
            world->scene->StepFrame();
            opened = box->Enabled() ? -1 : i;
        }
        ASSERT_GT(opened, 0);
        EXPECT_EQ(door->m_iColliderSizeIdx, 0);
        int again = -1;
        for (int i = 1; i <= 200 && again < 0; ++i)
        {
            world->scene->StepFrame();
            again = box->Enabled() ? i : -1;
        }
        EXPECT_NEAR(again, 22 + 60, 3); // the rest of the opening swing, then one second

        // Back from the pool it starts open, from its first size.
        door = TakeBack(door, "RotationWall");
        ASSERT_NE(door, nullptr);
        EXPECT_FALSE(door->m_BoxCollider->Enabled());
        EXPECT_EQ(door->m_iColliderSizeIdx, 0);
        EXPECT_EQ(door->m_WallSpringAnimator->CurrentStateName(), "Opened");
        world->pool->PoolObject(door);
    }
}
} // namespace
