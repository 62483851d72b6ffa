// The trajectory trail and the protractor on the real main scene, stage 0-0, spent from the
// inventory as the item window does.

#include "../game/MainSceneFixture.h"
#include "buffs/BuffItemObject.h"
#include "buffs/OrbitTrajectory.h"
#include "buffs/TrailtrailItem.h"
#include "engine/ui/UIText.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "launch/lBallManager.h"
#include "launch/lBallMoveManager.h"
#include "launch/lBallStateManager.h"
#include "ui/BallTextUI.h"
#include "ui/UIFindManager.h"
#include "ui/UseItemWindow.h"
#include "world/ItemObjectPool.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectfindManager.h"
#include "world/lPlayerInputManager.h"
#include "world/lPlayerInventoryManager.h"

#include <set>
#include <utility>

namespace
{
using B = BuffItemType;

// Helpers for reaching the live parts of the scene. Each call looks its part up again, so the
// result stays right after a stage is reloaded. Trail and Text dereference what they find, so they
// need the main scene loaded.
class AimingAidsTest : public MainSceneFixture
{
  protected:
    static lPlayerInventoryManager& Inventory()
    {
        return *PlayerManager::instacne->lPlayerInventoryManager();
    }
    // The pool's nodes are indexed by the kind's enum value.
    static Node* ItemNode(B kind)
    {
        return ItemObjectPool::Instance->PoolGameObject[static_cast<size_t>(kind)];
    }
    static TrailtrailItem& Trail() { return *ItemNode(B::Orbit_trajectory)->GetComponent<TrailtrailItem>(); }
    static BallTextUI& Text()
    {
        return *dynamic_cast<BallTextUI*>(
            UIFindManager::instance->OnFindUIObject(UIType::BallUIType, BallTextUI::kName));
    }
    // Counts by the hierarchy, so a dot that is itself on but sits under an inactive parent is not
    // shown.
    static int ShownDots()
    {
        int n = 0;
        for (Node* dot : Trail().Dots())
        {
            n += dot->ActiveInHierarchy() ? 1 : 0;
        }
        return n;
    }
    // A missing list counts as no balls, so callers can compare counts without a null check.
    static size_t BallsLeft()
    {
        ObjectList* balls = ObjectfindManager::instance->OnGetBallObjects();
        return balls != nullptr ? balls->size() : 0;
    }
    // The first ball pushed the way the launch input pushes it.
    static void Launch(float power, float angle)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        lBallManager* ball = BuffItemObject::FirstBall();
        ASSERT_NE(ball, nullptr);
        ball->gameobject()->SetActive(true);
        ball->lBallMove()->OnPushForce(power, angle);
    }
    // A flight is over when its ball leaves the registry's list, so ballsBefore must be read while
    // that ball is still listed. The 1200-frame limit turns a flight that never ends into a
    // failure instead of a hang.
    void UntilFlightEnds(size_t ballsBefore)
    {
        for (int i = 0; i < 1200 && BallsLeft() == ballsBefore; ++i)
        {
            scene.StepFrame();
        }
        ASSERT_LT(BallsLeft(), ballsBefore) << "the flight did not end";
    }
};

// Each round uses up one ball, so the two kinds take two of the stage's three.
TEST_F(AimingAidsTest, EachAidIsRefusedWhileABallFliesAndStaysInTheStock)
{
    for (B kind : {B::Orbit_trajectory, B::Protractor})
    {
        SCOPED_TRACE(static_cast<int>(kind));
        const int owned = Inventory().OnBuffItemCount(kind);
        ASSERT_GT(owned, 0);
        Launch(0.6f, 45.0f);
        scene.StepFrames(2);
        // Makes sure the refusal below is met with a ball really in the air.
        ASSERT_EQ(BuffItemObject::FirstBall()->BallStateManager()->ballState(), BallState::BallFlying);
        EXPECT_FALSE(Inventory().OnSpendItem(kind));
        EXPECT_EQ(Inventory().OnBuffItemCount(kind), owned);
        // A refused spend must not leave the kind marked as in use, or it could not be used after
        // the flight.
        EXPECT_TRUE(Inventory().OnEnableSpendItem(kind));
        EXPECT_FALSE(ItemNode(kind)->ActiveSelf());
        UntilFlightEnds(BallsLeft());
        scene.StepFrames(30);
    }
}

TEST_F(AimingAidsTest, TheTrailLaysAtMostAHundredDotsThatStayAfterTheFlight)
{
    ASSERT_TRUE(Inventory().OnSpendItem(B::Orbit_trajectory));
    // Spending the item makes all 100 dots available, but none shows before a launch.
    ASSERT_EQ(Trail().Dots().size(), 100u);
    EXPECT_EQ(ShownDots(), 0);
    // Read before the launch, since the ball's position moves with the flight.
    const Vector3 muzzle = BuffItemObject::FirstBall()->gameobject()->Position();

    // A long, high shot: far more than 100 physics steps in the air.
    Launch(1.0f, 60.0f);
    const size_t before = BallsLeft();
    scene.StepFrames(10);
    // Partway through, some dots but not all must show: they are laid as the ball flies, not all
    // at once.
    const int early = ShownDots();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 100);
    UntilFlightEnds(before);
    // The extra frames show that the dots outlast the ball and that their number stays at the
    // limit.
    scene.StepFrames(200);
    EXPECT_EQ(ShownDots(), 100);
    EXPECT_EQ(Trail().LaidDots(), 100);

    // Laid along a path: the first at the muzzle, the rest spread out, none at the origin.
    EXPECT_NEAR(Trail().Dots().front()->Position().x, muzzle.x, 0.3f);
    // Positions are cut to tenths of a unit, so x = 1.27 falls in cell 12. Dots piled on one spot
    // would share a single cell; more than 50 cells among 100 dots means a spread-out path.
    std::set<std::pair<int, int>> cells;
    for (Node* dot : Trail().Dots())
    {
        cells.insert({static_cast<int>(dot->Position().x * 10), static_cast<int>(dot->Position().y * 10)});
    }
    EXPECT_GT(cells.size(), 50u);

    // The next launch starts a new trail from its first dot.
    ASSERT_GT(BallsLeft(), 0u);
    scene.StepFrames(30);
    Launch(0.3f, 30.0f);
    scene.StepFrames(3);
    // Had the old trail stayed, 100 dots would still show; a small count above zero means it was
    // cleared and restarted.
    EXPECT_LT(ShownDots(), 10);
    EXPECT_GT(ShownDots(), 0);
}

TEST_F(AimingAidsTest, ABallAddedByAContinueLaysNoTrail)
{
    ASSERT_TRUE(Inventory().OnSpendItem(B::Orbit_trajectory));
    // The trail is expected in the pool's first slot; the check after the cast stops the test if
    // another item sits there.
    auto* trail = dynamic_cast<OrbitTrajectory*>(ItemObjectPool::Instance->poolObjects[0]);
    ASSERT_NE(trail, nullptr);
    const size_t before = BallsLeft();
    GameProcess::m_lGameProcess->objectLoadManager()->OnReTryGame();
    ASSERT_EQ(BallsLeft(), before + 1);
    ObjectList& balls = *ObjectfindManager::instance->OnGetBallObjects();
    // The registry keeps registration order, so the added ball comes last. With 3 balls before,
    // balls 0 to 2 must hold the trail's handler and ball 3 must not.
    for (size_t i = 0; i < balls.size(); ++i)
    {
        auto* ball = dynamic_cast<lBallManager*>(balls[i].Get());
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->lBallMove()->BallBuffInit().Contains(trail, &OrbitTrajectory::OnStartItem),
                  i < before)
            << "ball " << i;
    }
}

TEST_F(AimingAidsTest, TheProtractorShowsPowerAndAngleOnEveryDrag)
{
    EXPECT_FALSE(Text().IsShown());
    ASSERT_TRUE(Inventory().OnSpendItem(B::Protractor));
    EXPECT_TRUE(Text().IsShown());
    EXPECT_EQ(Text().m_ForceText->Text(), "0");

    // Running the input's own delegate list stands in for a drag, so exact values can be fed in
    // without touches.
    OnTextBuffUpdate& drag = PlayerManager::instacne->lPlayerInputManager()->TextBuffUpdate();
    // Power is shown as a whole percentage, cut and not rounded: 0.256 gives 25.6 and shows "25".
    // The angle is rounded to one decimal, so 12.96 shows "13.0", while an exact 45 shows without
    // decimals.
    const struct
    {
        float force, angle;
        const char* shownForce;
        const char* shownAngle;
    } cases[] = {{0.256f, 33.42f, "25", "33.4"}, {0.0f, 45.0f, "0", "45"}, {1.0f, 12.96f, "100", "13.0"}};
    for (const auto& c : cases)
    {
        drag.Invoke(c.force, c.angle);
        EXPECT_EQ(Text().m_ForceText->Text(), c.shownForce);
        EXPECT_EQ(Text().m_AngleText->Text(), c.shownAngle);
    }
}

// The steps below spend two trails and three protractors, so the starting stock must hold at least
// that many.
TEST_F(AimingAidsTest, SpentAidsComeBackForTheNextStageLoadAndOnAReturnToTheMenu)
{
    const int trails = Inventory().OnBuffItemCount(B::Orbit_trajectory);
    const int protractors = Inventory().OnBuffItemCount(B::Protractor);
    ASSERT_TRUE(Inventory().OnSpendItem(B::Orbit_trajectory));
    ASSERT_TRUE(Inventory().OnSpendItem(B::Protractor));
    // The kind is blocked here because one is in use, whatever the stock.
    EXPECT_FALSE(Inventory().OnEnableSpendItem(B::Orbit_trajectory));

    // A restart: the stage is loaded again; the units stay spent, both kinds may be used again.
    std::string error;
    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
    scene.StepFrames(15);
    EXPECT_TRUE(Inventory().OnEnableSpendItem(B::Orbit_trajectory));
    EXPECT_TRUE(Inventory().OnEnableSpendItem(B::Protractor));
    EXPECT_EQ(Inventory().OnBuffItemCount(B::Orbit_trajectory), trails - 1);
    EXPECT_EQ(Inventory().OnBuffItemCount(B::Protractor), protractors - 1);
    EXPECT_FALSE(ItemNode(B::Orbit_trajectory)->ActiveSelf());
    EXPECT_FALSE(Text().IsShown());

    ASSERT_TRUE(Inventory().OnSpendItem(B::Orbit_trajectory));
    ASSERT_TRUE(Inventory().OnSpendItem(B::Protractor));
    // Read while the protractor is in use, so its return must add exactly one. A higher count
    // would mean the same item was pooled twice.
    const size_t pooled = ItemObjectPool::Instance->pooledObjects[B::Protractor].size();

    // Back to the menu: both end, each is pooled once, and the next stage allows them again.
    GameProcess::m_lGameProcess->OnMenuReturn(false, false);
    EXPECT_TRUE(Inventory().OnEnableSpendItem(B::Orbit_trajectory));
    EXPECT_TRUE(Inventory().OnEnableSpendItem(B::Protractor));
    EXPECT_FALSE(ItemNode(B::Orbit_trajectory)->ActiveSelf());
    EXPECT_FALSE(Text().IsShown());
    EXPECT_EQ(ItemObjectPool::Instance->pooledObjects[B::Protractor].size(), pooled + 1);
    // Ending an item early gives no unit back: two protractors have been spent by now.
    EXPECT_EQ(Inventory().OnBuffItemCount(B::Protractor), protractors - 2);
    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
    scene.StepFrames(15);
    EXPECT_TRUE(Inventory().OnSpendItem(B::Protractor));
}
// A launcher with the trail built in: in effect from the first ball, "∞" in the drawer, nothing spent.
TEST_F(AimingAidsTest, ALauncherWithTheTrailBuiltInLaysItFromTheFirstBall)
{
    // Adding a launcher also selects it. This has to come before the stage start, which puts the
    // launcher's buffs to work.
    Inventory().OnAddLauncher(LauncherType::InJuryLauncher);
    std::string error;
    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
    scene.StepFrames(15);
    const int owned = Inventory().OnBuffItemCount(B::Orbit_trajectory);
    // The item is active although this test never calls OnSpendItem.
    EXPECT_TRUE(ItemNode(B::Orbit_trajectory)->ActiveSelf());
    auto* drawer = dynamic_cast<UseItemWindow*>(
        UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, UIFindManager::ItemButton));
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->CountText(B::Orbit_trajectory), "∞");
    // The protractor is not built into this launcher, so the drawer still shows its stock as a
    // number.
    EXPECT_EQ(drawer->CountText(B::Protractor), std::to_string(Inventory().OnBuffItemCount(B::Protractor)));

    Launch(0.8f, 45.0f);
    scene.StepFrames(10);
    EXPECT_GT(ShownDots(), 0);
    EXPECT_EQ(Inventory().OnBuffItemCount(B::Orbit_trajectory), owned);
}
// Every launcher skin with abilities: its buffs are at work from the first ball of a stage.
TEST_F(AimingAidsTest, EveryLauncherWithAbilitiesHasThemFromTheFirstBall)
{
    // What a launcher is expected to bring; the two flags are checked against both the drawer's
    // text and the effect itself.
    struct Case
    {
        LauncherType launcher;
        bool trail, protractor;
        size_t balls; // of stage 0-0's three, with the launcher's extra one
    };
    // The rounds share one scene, so each stage start must also remove what the previous launcher
    // brought: the trail of the first case has to be gone in the second.
    for (const Case& c : {Case{LauncherType::KingLauncher, true, true, 4},
                          Case{LauncherType::Wind_UpLauncher, false, true, 3},
                          Case{LauncherType::PlungerLanucher, false, false, 4}})
    {
        SCOPED_TRACE(static_cast<int>(c.launcher));
        Inventory().OnAddLauncher(c.launcher);
        std::string error;
        ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
        scene.StepFrames(15);
        auto* drawer = dynamic_cast<UseItemWindow*>(
            UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, UIFindManager::ItemButton));
        // Comparing with the flag checks both directions: a launcher without the ability must not
        // show the sign.
        EXPECT_EQ(drawer->CountText(B::Orbit_trajectory) == "∞", c.trail);
        EXPECT_EQ(drawer->CountText(B::Protractor) == "∞", c.protractor);
        EXPECT_EQ(BallsLeft(), c.balls);
        EXPECT_EQ(Text().IsShown(), c.protractor);
        if (c.protractor)
        {
            // With no drag yet, the readout starts at power 0 and angle 45.
            EXPECT_EQ(Text().m_ForceText->Text(), "0");
            EXPECT_EQ(Text().m_AngleText->Text(), "45");
        }
        Launch(0.8f, 45.0f);
        scene.StepFrames(10);
        // Without the trail no dot may show, not even one laid in an earlier round.
        EXPECT_EQ(ShownDots() > 0, c.trail);
    }
}
} // namespace
