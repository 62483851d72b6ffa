// The target barrel on its real templates: what breaks it, what a break does, the lid's trigger,
// the ball-contract check and the barrel coming back whole from the pool.

#include "obstacles/Beerbarrel.h"

#include "../game/JudgementProbe.h"
#include "../world/PlaceOnStage.h"
#include "../world/WorldFixture.h"
#include "data/StaticData.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "launch/BallManager.h"
#include "launch/PuzzleBallObject.h"
#include "obstacles/BrokenPieceTable.h"

#include <string>

namespace
{
// A missile as the router sees one: a registered moving thing of a given kind.
class BarrelTestMissile : public DynamicObject
{
    TS_BEHAVIOUR(BarrelTestMissile)
};
// Registration names DynamicObject as the base and leaves the builder callback empty, so this type
// describes no fields of its own.
TS_REGISTER(BarrelTestMissile, DynamicObject, [](TypeBuilder<BarrelTestMissile>&) {})

class BeerbarrelTest : public WorldFixture
{
  protected:
    // The base call has to come first, because the probe attaches to the success object of the
    // world it sets up. From then on the probe counts how often a judgement is asked for and how
    // often the stage is cleared or failed, and the tests read those counters.
    void SetUp() override
    {
        WorldFixture::SetUp();
        probe.Attach(*world->success);
    }

    Beerbarrel* Barrel(Vector3 at = {0, 0, 0}) { return PlaceOnStage<Beerbarrel>(*world, "Beerbarrel", at); }

    // A player's ball, registered and then shown as the launch input would.
    BallManager* Ball(Vector3 at)
    {
        auto* ball = PlaceOnStage<BallManager>(*world, "NormalBall", at);
        ball->GetNode()->SetActive(true);
        return ball;
    }

    // Builds a small body by hand instead of taking a template. The tag goes on the node and the
    // kind on the component, so a case has to give both. Gravity is off, so the body flies level
    // at whatever velocity the caller sets on the returned Rigidbody2D.
    Rigidbody2D* Missile(const std::string& tag, ObjectType kind, Vector3 at)
    {
        Node* node = world->scene->CreateNode(tag, world->stageRoot);
        node->SetTag(tag);
        node->SetPosition(at);
        auto* body = node->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetMass(1.0f);
        node->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        auto* missile = node->AddComponent<BarrelTestMissile>();
        // The kind is written before OnInitObject runs, so the object already has it while it
        // initialises.
        missile->m_ObjectType = kind;
        missile->OnInitObject();
        return body;
    }

    // Frames until the barrel breaks, or -1 when it stays whole that long.
    int StepUntilBroken(Beerbarrel* barrel, int frames = 40)
    {
        // Counting from 1 makes the result the number of frames stepped, so a positive value means
        // broken. A barrel that was already broken on entry reports 1, after one step.
        for (int i = 1; i <= frames; ++i)
        {
            world->scene->StepFrame();
            if (!barrel->isBeerbarrelCombined())
            {
                return i;
            }
        }
        return -1;
    }

    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            world->scene->StepFrame();
        }
    }

    JudgementProbe probe;
};

TEST_F(BeerbarrelTest, EachKindThatTouchesItBreaksItAndAsksForTheJudgementOnce)
{
    struct Case
    {
        const char* what;
        bool breaks;
    };
    const Case cases[] = {{"ball", true},
                          {"puzzle ball", true},
                          {"multiple missile", true},
                          {"homing missile", true},
                          {"floor piece", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new world per case removes the barrel and the body of the case before. The theme has
        // to be loaded again, and the probe is zeroed and attached to the new world's success
        // object, since SetUp only served the first world.
        world.emplace();
        world->LoadTheme(0);
        probe = {};
        probe.Attach(*world->success);

        Beerbarrel* barrel = Barrel();
        // At 12 units a second the 2.5 units to the barrel's centre take about 0.21 s, some 13
        // frames at 60 a second, so the 40 frames of StepUntilBroken are ample.
        const Vector3 from{-2.5f, -0.1f, 0.0f};
        Rigidbody2D* body = nullptr;
        const std::string what = c.what;
        if (what == "ball")
        {
            body = Ball(from)->PhysicsBody();
        }
        else if (what == "puzzle ball")
        {
            body = PlaceOnStage<PuzzleBallObject>(*world, "PuzzleBall", from)->PhysicsBody();
        }
        else if (what == "multiple missile")
        {
            body = Missile(std::string(StaticData::Multiplemissile), ObjectType::Multiplemissile, from);
        }
        else if (what == "homing missile")
        {
            body = Missile(std::string(StaticData::Homingmissile), ObjectType::Homingmissile, from);
        }
        else
        {
            // The floor piece has the same size, mass and speed as the two missiles. Only its tag
            // and kind differ, so a barrel that stays whole here does so because of what touched
            // it and not how hard.
            body = Missile(std::string(StaticData::FloorTag), ObjectType::Floor, from);
        }
        ASSERT_NE(body, nullptr);
        body->SetVelocity({12.0f, 0.0f});

        const int frame = StepUntilBroken(barrel);
        if (!c.breaks)
        {
            // -1 means the full 40 frames passed without a break. The checks below assume a broken
            // barrel, so this case ends here.
            EXPECT_EQ(frame, -1);
            EXPECT_EQ(probe.asked, 0);
            continue;
        }
        ASSERT_GT(frame, 0);
        EXPECT_EQ(barrel->OnGetType(), BrokenObject::BrokenObjectType::BrokedObject);
        // The extra frames give a lasting or repeated contact time to ask a second time, which the
        // count of exactly one would then show.
        Steps(20);
        EXPECT_EQ(probe.asked, 1);
        // The only target is down: the stage is cleared.
        EXPECT_EQ(probe.cleared, 1);
        EXPECT_EQ(barrel->m_ObjectSound->PlayCount(), 1);
    }
}

TEST_F(BeerbarrelTest, ABreakHidesTheBarrelAndSendsLidPiecesAndSmokeOff)
{
    Beerbarrel* barrel = Barrel({2, 1, 0});
    // The size is asserted, not just expected, because the loop further down indexes the first
    // three pieces directly.
    ASSERT_EQ(barrel->m_BrokenBodies.size(), 3u);
    for (Rigidbody2D* piece : barrel->m_BrokenBodies)
    {
        EXPECT_FALSE(piece->GetNode()->ActiveSelf());
    }
    EXPECT_EQ(barrel->m_BarrelHead->GetBodyType(), BodyType::Static);
    EXPECT_EQ(barrel->m_SpearBody, nullptr); // the jungle barrel has no spear

    // Calling the break directly keeps any hitting body out of the scene, so the speeds measured
    // below come from the break's own forces.
    barrel->BrokeBeerbarrel();
    EXPECT_FLOAT_EQ(barrel->ObjectRenderer()->GetColor().a, 0.0f);
    EXPECT_FALSE(barrel->m_CircleCollider->Enabled());
    EXPECT_TRUE(barrel->m_BarrelEffect->GetNode()->ActiveSelf());
    EXPECT_EQ(barrel->m_BarrelHead->GetBodyType(), BodyType::Dynamic);

    world->scene->StepFrame();
    world->scene->StepFrame();
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        Rigidbody2D* piece = barrel->m_BrokenBodies[i];
        ASSERT_TRUE(piece->GetNode()->ActiveSelf());
        // 200 for one step on a piece of mass 0.5: 8 units a second along its table direction.
        const Vector2 dir = BrokenPieceTable::Direction(BrokenPieceTable::FivePieceAngles, i);
        const Vector2 v = piece->Velocity();
        EXPECT_NEAR(v.x, dir.x * 8.0f, 0.5f);
        // The vertical check has a lower bound only: a piece may lose up to 1 unit a second
        // against its table direction, which leaves room for gravity, while extra upward speed is
        // accepted.
        EXPECT_GT(v.y, dir.y * 8.0f - 1.0f);
    }
    // 1000 up on the lid of mass 2.5.
    EXPECT_NEAR(barrel->m_BarrelHead->Velocity().y, 8.0f, 1.0f);
    EXPECT_EQ(barrel->m_BarrelEffect->CurrentStateName(), "Effect");
    EXPECT_EQ(barrel->m_ObjectSound->PlayCount(), 1);

    Steps(116); // two seconds after the break
    // Two frames were stepped before these 116, so this is frame 118 after the break, just short
    // of two seconds at 60 frames a second. Four more make 122, just past it, so the moment the
    // smoke is switched off is caught between the two checks.
    EXPECT_TRUE(barrel->m_BarrelEffect->GetNode()->ActiveSelf());
    Steps(4);
    EXPECT_FALSE(barrel->m_BarrelEffect->GetNode()->ActiveSelf());
}

TEST_F(BeerbarrelTest, WithTwoBarrelsTheFirstBreakLeavesTheStageRunning)
{
    Beerbarrel* first = Barrel({-3, 0, 0});
    Beerbarrel* second = Barrel({3, 0, 0});
    PlaceOnStage<BallManager>(*world, "NormalBall", {-9, -4, 0}); // a ball still waiting
    // No launch has set this flag, so it is raised by hand. That gives both later checks a
    // meaning: still true after the first break, false after the one that clears the stage.
    world->process->SetbGameProceeding(true);

    first->BrokeBeerbarrel();
    EXPECT_EQ(probe.asked, 1);
    // The two counters are added, so zero means the judgement was asked for but decided neither
    // way while a second barrel stood.
    EXPECT_EQ(probe.cleared + probe.failed, 0);
    EXPECT_TRUE(world->process->bGameProceeding());

    second->BrokeBeerbarrel();
    // The probe is not reset between the breaks, so 2 is the running total: one request per
    // barrel.
    EXPECT_EQ(probe.asked, 2);
    EXPECT_EQ(probe.cleared, 1);
    EXPECT_FALSE(world->process->bGameProceeding());
}

TEST_F(BeerbarrelTest, TheLidsTriggerTakesOnlyBallsAndBreaksABrokenBarrelAgain)
{
    Beerbarrel* barrel = Barrel();
    Node* lid = barrel->m_BarrelHead->GetNode();

    // A puzzle ball landing on the lid only rests on it.
    auto* puzzle =
        PlaceOnStage<PuzzleBallObject>(*world, "PuzzleBall", lid->Position() + Vector3{0, 0.6f, 0});
    puzzle->PhysicsBody()->SetVelocity({0, -3});
    Steps(20);
    EXPECT_TRUE(barrel->isBeerbarrelCombined());
    // The puzzle ball is taken off the lid so that the ball dropped next meets the lid itself.
    puzzle->GetNode()->SetActive(false);
    probe.asked = 0; // the puzzle ball asked too, when it came to rest

    BallManager* ball = Ball(lid->Position() + Vector3{0, 0.7f, 0});
    ball->PhysicsBody()->SetVelocity({0, -4});
    ASSERT_GT(StepUntilBroken(barrel, 20), 0);
    // The lid turns loose under the ball that broke it: still one break, one judgement.
    Steps(2);
    EXPECT_EQ(probe.asked, 1);
    EXPECT_EQ(barrel->m_ObjectSound->PlayCount(), 1);
    // Hiding the ball keeps it out of the trigger while the lid flies on, so the second break has
    // a clear start.
    ball->GetNode()->SetActive(false);

    // Later a ball turns up in the flying lid's trigger: the whole break runs again.
    Steps(10);
    // The lid has moved since the break, so its position is read now and not reused from earlier.
    // The ball is moved before it is shown, so it appears inside the trigger instead of travelling
    // there.
    ball->GetNode()->SetPosition(lid->Position());
    ball->GetNode()->SetActive(true);
    Steps(2);
    // Both counts go up by one more although the barrel was already broken: being broken does not
    // stop the lid's trigger from running the break.
    EXPECT_EQ(probe.asked, 2);
    EXPECT_EQ(barrel->m_ObjectSound->PlayCount(), 2);
    EXPECT_FALSE(barrel->isBeerbarrelCombined());
    EXPECT_EQ(barrel->m_BarrelEffect->CurrentStateName(), "Effect");
}

TEST_F(BeerbarrelTest, TheBallContractCheck)
{
    Beerbarrel* barrel = Barrel({5, 2, 0});
    // The rule behind the table: the answer is true when the horizontal distance is at least 2 and
    // strictly less than the remembered one. The memory ends as the larger of the two, whatever
    // the answer. With the barrel at x = 5, a ball at x = 8 is 3 away: against a memory of 4 that
    // gives true and leaves 4. A ball at x = 9 is 4 away: against a memory of 1 that gives false
    // and stores 4.
    struct Case
    {
        const char* what;
        Vector3 ball;
        float before;
        bool expected;
        float after;
    };
    const Case cases[] = {
        {"close by, 1.5 away", {6.5f, 2, 0}, 3.0f, false, 3.0f},
        {"exactly 2 away counts as far", {7, 2, 0}, 3.0f, true, 3.0f},
        {"far, nearer than last time", {8, 2, 0}, 4.0f, true, 4.0f},
        {"far, farther than last time: remembered", {9, 2, 0}, 1.0f, false, 4.0f},
        {"far, as far as last time", {1, 2, 0}, 4.0f, false, 4.0f},
        {"far above: only the horizontal distance counts", {5.5f, 9, 0}, 0.0f, false, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case sets its own memory first, so the rows don't depend on their order.
        barrel->m_fPreBallDistance = c.before;
        EXPECT_EQ(barrel->OnCheckBallContract(c.ball), c.expected);
        EXPECT_FLOAT_EQ(barrel->m_fPreBallDistance, c.after);
    }
    // The ball sits at the barrel's own position, distance 0, which the rule above would answer
    // with false. With the barrel's node inactive the answer is true regardless.
    barrel->m_fPreBallDistance = 0.0f;
    barrel->GetNode()->SetActive(false);
    EXPECT_TRUE(barrel->OnCheckBallContract({5, 2, 0}));
}

TEST_F(BeerbarrelTest, ABarrelBackFromThePoolIsWholeAndBreaksAgain)
{
    for (int theme : {0, 1})
    {
        SCOPED_TRACE(theme);
        world->LoadTheme(theme);
        // One idle copy, so the same barrel comes back.
        Beerbarrel* barrel = Barrel({1, 1, 0});
        // Each placement takes one idle copy out of the pool, and deactivating it does not put it
        // back, so the loop ends with none idle. When the barrel under test is pooled later, it is
        // the only copy to hand out. The spare copies are placed far off so that they touch
        // nothing.
        while (world->pool->IdleCount("Beerbarrel") > 0)
        {
            Barrel({-20, -20, 0})->GetNode()->SetActive(false);
        }
        // Positions are kept in local space because the barrel comes back at another place, (4, 0)
        // instead of (1, 1), and world positions would no longer match.
        std::vector<Vector3> placed;
        std::vector<Vector3> turned;
        for (Rigidbody2D* body : barrel->m_BrokenBodies)
        {
            placed.push_back(body->GetNode()->LocalPosition());
            turned.push_back(body->GetNode()->LocalEulerAngles());
        }
        const Vector3 lidAt = barrel->m_BarrelHead->GetNode()->LocalPosition();
        Rigidbody2D* spear = barrel->m_SpearBody;
        EXPECT_EQ(spear != nullptr, theme == 1);
        const Vector3 spearAt = spear != nullptr ? spear->GetNode()->LocalPosition() : Vector3{};

        barrel->BrokeBeerbarrel();
        // The ball is 29 units away from the barrel at x = 1, so this leaves a large remembered
        // distance behind. Without it, the later check for 0 could pass with nothing having been
        // reset.
        barrel->OnCheckBallContract({30, 0, 0});
        Steps(30);
        // Guards the comparison after pooling: had the pieces never left their places, finding
        // them there again would prove nothing.
        ASSERT_NE(barrel->m_BrokenBodies[0]->GetNode()->LocalPosition(), placed[0]);

        world->pool->PoolObject(barrel);
        // Everything below reads the old pointer, so the test must stop if the pool hands out a
        // different barrel.
        ASSERT_EQ(Barrel({4, 0, 0}), barrel);
        EXPECT_TRUE(barrel->isBeerbarrelCombined());
        EXPECT_FLOAT_EQ(barrel->ObjectRenderer()->GetColor().a, 1.0f);
        EXPECT_TRUE(barrel->m_CircleCollider->Enabled());
        EXPECT_FALSE(barrel->m_BarrelEffect->GetNode()->ActiveSelf());
        EXPECT_FLOAT_EQ(barrel->m_fPreBallDistance, 0.0f);
        for (size_t i = 0; i < barrel->m_BrokenBodies.size(); ++i)
        {
            Node* piece = barrel->m_BrokenBodies[i]->GetNode();
            EXPECT_FALSE(piece->ActiveSelf());
            EXPECT_EQ(piece->LocalPosition(), placed[i]);
            EXPECT_EQ(piece->LocalEulerAngles(), turned[i]);
        }
        EXPECT_TRUE(barrel->m_BarrelHead->GetNode()->ActiveSelf());
        EXPECT_EQ(barrel->m_BarrelHead->GetNode()->LocalPosition(), lidAt);
        EXPECT_EQ(barrel->m_BarrelHead->GetNode()->LocalEulerAngles(), Vector3{});
        EXPECT_EQ(barrel->m_BarrelHead->GetBodyType(), BodyType::Static);
        if (spear != nullptr)
        {
            // It hangs where it was stuck, and stays there.
            EXPECT_FLOAT_EQ(spear->GravityScale(), 0.0f);
            Steps(30);
            EXPECT_NEAR(spear->GetNode()->LocalPosition().x, spearAt.x, 1e-4f);
            EXPECT_NEAR(spear->GetNode()->LocalPosition().y, spearAt.y, 1e-4f);
        }
        else
        {
            // The same 30 frames pass without a spear, so the barrel gets the same time to stay
            // whole and the smoke timing below is equal in both themes.
            Steps(30);
        }
        EXPECT_TRUE(barrel->isBeerbarrelCombined());

        // A fresh break keeps its smoke for its own two seconds, whatever the last stage left pending.
        const int asked = probe.asked;
        barrel->BrokeBeerbarrel();
        EXPECT_EQ(probe.asked, asked + 1);
        // Counting frames from the first break, the barrel was pooled at 30 and breaks again at
        // 60, so this ends at 150. The first break's two seconds ran out at 120 and the second's
        // run until 180. Smoke still showing at 150 means the old timer did not switch it off.
        Steps(90);
        EXPECT_TRUE(barrel->m_BarrelEffect->GetNode()->ActiveSelf());
    }
}
} // namespace
