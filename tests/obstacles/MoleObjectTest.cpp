// The mole through its states: armed by a ball, rising and pushing that ball, still at the top,
// sinking when that ball's flight ends, back to waiting at the bottom; and the balls it forgets.

#include "obstacles/MoleObject.h"

#include "ContactFixture.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "launch/lBallStateManager.h"

#include <algorithm>
#include <functional>
#include <string>

namespace
{
class MoleObjectTest : public ContactFixture
{
  protected:
    MoleObject* Mole(Vector3 at, float upLength = 1.5f)
    {
        GameObjectParent* obj = world->pool->GetObject("MoleObject");
        static_cast<MoleObject*>(obj)->m_fupLength = upLength;
        world->pool->PoolObject(obj);
        return Place<MoleObject>("MoleObject", at);
    }

    size_t Subscriptions(BallManager* ball) { return ball->BallStateManager()->EndActionBall().Count(); }

    void EndFlight(BallManager* ball)
    {
        ball->BallStateManager()->ChangeStateDeleget().Invoke(BallState::BallEnd);
    }

    bool Logged(const std::string& line)
    {
        const auto& log = Debug::Captured();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    int StepUntil(const std::function<bool()>& done, int frames = 300)
    {
        for (int i = 1; i <= frames; ++i)
        {
            Steps(1);
            if (done())
            {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(MoleObjectTest, ItTravelsFromWhereItIsPlacedEachStage)
{
    world.emplace([](ObjectPool& pool) { pool.bufferAmount = 1; });
    world->LoadTheme(0);
    MoleObject* mole = Mole({0, -2, 0});
    EXPECT_FLOAT_EQ(mole->m_fMinY, -2.0f);
    EXPECT_FLOAT_EQ(mole->m_fMaxY, -0.5f);
    Return(mole);
    MoleObject* again = Place<MoleObject>("MoleObject", {4, 3, 0});
    ASSERT_EQ(again, mole);
    EXPECT_FLOAT_EQ(mole->m_fMinY, 3.0f);
    EXPECT_FLOAT_EQ(mole->m_fMaxY, 4.5f);
}

TEST_F(MoleObjectTest, ARoundTripPushesOnlyTheBallThatArmedItAndOnlyWhileRising)
{
    MoleObject* mole = Mole({0, -4, 0});
    BallManager* first = Ball({-6, 3, 0});
    BallManager* other = Ball({6, 3, 0});

    // Waiting -> rising.
    mole->OnBallCollsion(first);
    EXPECT_EQ(mole->RememberedBall(), first);
    EXPECT_FALSE(mole->m_bEnableRoutine);
    EXPECT_EQ(Subscriptions(first), 1u);
    Steps(5);
    EXPECT_TRUE(mole->m_bMoleHadSpring);
    EXPECT_GT(mole->GetNode()->Position().y, -4.0f);

    // Another ball touching it now pushes the first one, wherever that is.
    mole->OnBallCollsion(other);
    Steps(3);
    EXPECT_NEAR(first->PhysicsBody()->Velocity().y, 1000.0f * 0.02f / 5.0f, 1e-3f);
    EXPECT_EQ(other->PhysicsBody()->Velocity(), (Vector2{0, 0}));
    EXPECT_EQ(mole->m_ObjectSound->PlayCount(), 1);
    EXPECT_EQ(mole->RememberedBall(), first);

    // Rising -> up: it stays at the top and pushes nobody.
    ASSERT_GT(StepUntil([&] { return !mole->m_bMoleHadSpring; }), 0);
    EXPECT_GE(mole->GetNode()->Position().y, mole->m_fMaxY);
    first->PhysicsBody()->SetVelocity({0, 0});
    mole->OnBallCollsion(other);
    Steps(30);
    EXPECT_EQ(first->PhysicsBody()->Velocity(), (Vector2{0, 0}));
    EXPECT_GE(mole->GetNode()->Position().y, mole->m_fMaxY);

    // Up -> sinking when the first ball's flight ends; a touch while sinking is ignored.
    EndFlight(first);
    EXPECT_EQ(mole->m_MoleTpye, MoleObject::MoleTpye::DownMole);
    EXPECT_EQ(mole->RememberedBall(), nullptr);
    EXPECT_EQ(Subscriptions(first), 0u);
    Steps(3);
    mole->OnBallCollsion(other);
    EXPECT_EQ(mole->RememberedBall(), nullptr);
    EXPECT_EQ(Subscriptions(other), 0u);

    // Sinking -> waiting.
    ASSERT_GT(StepUntil([&] { return mole->m_bEnableRoutine; }), 0);
    EXPECT_LE(mole->GetNode()->Position().y, mole->m_fMinY);
    EXPECT_EQ(mole->m_MoleTpye, MoleObject::MoleTpye::UpMole);
    EXPECT_TRUE(Logged("돌아가기 완성"));
    const float bottom = mole->GetNode()->Position().y;
    Steps(20);
    EXPECT_EQ(mole->GetNode()->Position().y, bottom);

    // And it can be armed again.
    mole->OnBallCollsion(other);
    EXPECT_EQ(mole->RememberedBall(), other);
}

TEST_F(MoleObjectTest, AFallingBallArmsItThroughItsAreaButNotWhileItIsUp)
{
    MoleObject* mole = Mole({0, -4, 0});
    BallManager* first = Ball({0, -1.5f, 0}, 5.0f, 1.0f);
    ASSERT_GT(StepUntil([&] { return mole->RememberedBall() != nullptr; }, 60), 0);
    EXPECT_EQ(mole->RememberedBall(), first);
    Return(first);
    ASSERT_GT(
        StepUntil([&] { return !mole->m_bMoleHadSpring && mole->GetNode()->Position().y >= mole->m_fMaxY; }),
        0);

    BallManager* second = Ball({0, mole->m_fMaxY + 2.5f, 0}, 5.0f, 1.0f);
    Steps(60);
    EXPECT_EQ(mole->RememberedBall(), first);
    EXPECT_EQ(Subscriptions(second), 0u);
}

TEST_F(MoleObjectTest, ABallItHasForgottenIsNeverTouchedAgain)
{
    world.emplace([](ObjectPool& pool) { pool.bufferAmount = 1; });
    world->LoadTheme(0);
    MoleObject* mole = Mole({0, -4, 0});
    BallManager* ball = Ball({-6, 3, 0});
    mole->OnBallCollsion(ball);
    Steps(3);

    // The ball goes back to the pool mid-rise: a touch by another ball must not move it.
    ball->GetNode()->SetActive(false);
    BallManager* other = Ball({6, 3, 0});
    mole->OnBallCollsion(other);
    Steps(3);
    ball->GetNode()->SetActive(true);
    EXPECT_EQ(ball->PhysicsBody()->Velocity(), (Vector2{0, 0}));
    EXPECT_EQ(mole->m_ObjectSound->PlayCount(), 0);

    // The stage ends with the mole armed; next stage the old ball's end must not sink it.
    Return(mole);
    EXPECT_EQ(Subscriptions(ball), 0u);
    mole = Place<MoleObject>("MoleObject", {2, -4, 0});
    EndFlight(ball);
    EXPECT_EQ(mole->m_MoleTpye, MoleObject::MoleTpye::UpMole);
    EXPECT_TRUE(mole->m_bEnableRoutine);
    EXPECT_EQ(mole->RememberedBall(), nullptr);
}
} // namespace
