// The multiple and the homing missile on the real main scene and its templates, on small stages of
// their own so that the barrels stand exactly where each case needs them.

#include "../game/MainSceneFixture.h"
#include "buffs/BuffItemObject.h"
#include "buffs/HomingMissileItem.h"
#include "buffs/MultiMissiles.h"
#include "buffs/TripletObject.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "engine/ui/UIRect.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "launch/PlayerInputManager.h"
#include "launch/lBallManager.h"
#include "launch/lBallMoveManager.h"
#include "launch/lBallStateManager.h"
#include "launch/lLaunchUI.h"
#include "obstacles/Beerbarrel.h"
#include "ui/UIFindManager.h"
#include "ui/UIManager.h"
#include "world/CannonInterface.h"
#include "world/ItemObjectPool.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerInventoryManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace
{
using B = BuffItemType;

// Builds one stage object in the loader's JSON form. It stands still and alone: no rotation, two
// zero moving points, no parent and no variable list.
nlohmann::json Entry(const char* name, int type, float x, float y)
{
    nlohmann::json zero = {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}};
    return {{"fx", x},
            {"fy", y},
            {"fRot", 0.0},
            {"strName", name},
            {"m_eObjectType", type},
            {"m_MovingPoints", {zero, zero}},
            {"m_bHasParent", false},
            {"m_bHasVariable", false},
            {"m_HasVariableList", nullptr}};
}

// A flat jungle stage: the launcher on the left, a floor along the bottom, barrels where asked.
std::string Stage(const std::vector<Vector2>& barrels)
{
    nlohmann::json list = {Entry("NormalLauncher", 4, -10.5f, -5.65f)};
    // Three floor pieces 8.8 apart, centred on x = 0, make the floor under the launcher and the
    // barrels.
    for (float x : {-8.8f, 0.0f, 8.8f})
    {
        list.push_back(Entry("LongFloor", 2, x, -6.6f));
    }
    for (Vector2 at : barrels)
    {
        list.push_back(Entry("Beerbarrel", 3, at.x, at.y));
    }
    // The three balls given here are the count the tests start from: after one flight they expect
    // two left.
    nlohmann::json stage = {{"m_ObjectParentList", list},
                            {"iStageLevel", 0},
                            {"iInStageLevel", 0},
                            {"fCameraSizeX", 2560.0},
                            {"fCameraSizeY", 1440.0},
                            {"strMapTextureName", nullptr},
                            {"iBallCount", 3}};
    return stage.dump();
}

class MissilesTest : public MainSceneFixture
{
  protected:
    // Can be called again within a test: each call loads a fresh stage into the same scene, so
    // item, ball and barrel state must be read anew afterwards. The frames let the stage settle
    // until a first ball exists.
    void Load(const std::vector<Vector2>& barrels)
    {
        ObjectLoadManager* loader = GameProcess::m_lGameProcess->objectLoadManager();
        ASSERT_TRUE(loader->OnLoadStageObject(Stage(barrels), "missile test stage", true));
        scene.StepFrames(15);
        ASSERT_NE(BuffItemObject::FirstBall(), nullptr);
    }
    static lPlayerInventoryManager& Inventory()
    {
        return *PlayerManager::instacne->lPlayerInventoryManager();
    }
    static PlayerInputManager& InputManager()
    {
        return *dynamic_cast<PlayerInputManager*>(PlayerManager::instacne->lPlayerInputManager());
    }
    // The pool is indexed by the item type's numeric value, so the enum and the pool must keep the
    // same order.
    static Node* ItemNode(B kind)
    {
        return ItemObjectPool::Instance->PoolGameObject[static_cast<size_t>(kind)];
    }
    static TripletObject& Triplet() { return *ItemNode(B::Multiplemissiles)->GetComponent<TripletObject>(); }
    static HomingMissileItem& Missile()
    {
        return *ItemNode(B::HomingMissile)->GetComponent<HomingMissileItem>();
    }
    // The tests index this list by the order in which the barrels were given to Load, so entry 0
    // is the first position passed.
    static std::vector<Beerbarrel*> Barrels()
    {
        std::vector<Beerbarrel*> out;
        for (const auto& h : *ObjectfindManager::instance->OnGetBrokeObjects())
        {
            out.push_back(dynamic_cast<Beerbarrel*>(h.Get()));
        }
        return out;
    }
    // True means not yet broken, in the order of Barrels(). It is a snapshot, so loops call it
    // again each frame.
    static std::vector<bool> Whole()
    {
        std::vector<bool> whole;
        for (Beerbarrel* b : Barrels())
        {
            whole.push_back(b->isBeerbarrelCombined());
        }
        return whole;
    }
    static size_t BallsLeft() { return ObjectfindManager::instance->OnGetBallObjects()->size(); }
    // Pushes the ball directly instead of going through aiming input. The arguments are the same
    // on each call, so a shot can be repeated with and without the item and compared frame by
    // frame.
    static void Launch()
    {
        lBallManager* ball = BuffItemObject::FirstBall();
        ball->gameobject()->SetActive(true);
        ball->lBallMove()->OnPushForce(0.75f, 40.0f);
    }
    // A press in the middle of the screen, clear of every button.
    void Tap()
    {
        // Press and release are queued on separate frames so that each is seen, which means a tap
        // costs two frames. Tests that count frames after a tap must allow for them.
        Input::QueueMouseButton(0, true, {640.0f, 360.0f});
        scene.StepFrame();
        Input::QueueMouseButton(0, false, {640.0f, 360.0f});
        scene.StepFrame();
    }
    // Runs until the ball count changes. The first loop also stops once the item is waiting for
    // its tap, and the second then carries on to the end of the flight. Each is capped at 1200
    // frames, so the caller must check the count to know that the flight really ended.
    void UntilFlightEnds(size_t ballsBefore)
    {
        for (int i = 0; i < 1200 && BallsLeft() == ballsBefore && !Triplet().Waiting(); ++i)
        {
            scene.StepFrame();
        }
        for (int i = 0; i < 1200 && BallsLeft() == ballsBefore; ++i)
        {
            scene.StepFrame();
        }
    }
    // Same order as m_BallRigidbody: index 0 is the copy turned 20 degrees up, index 1 the one
    // turned down.
    std::vector<Vector2> CopyPositions()
    {
        std::vector<Vector2> at;
        for (Rigidbody2D* body : Triplet().m_BallRigidbody)
        {
            at.push_back(body->GetNode()->Position().XY());
        }
        return at;
    }

    // Frames from launch to tap. The measuring shot and the shot at the barrels must share it, or
    // the copies would fly other paths than those recorded.
    static constexpr int kSplitFrame = 24;
    static constexpr int kAfterSplit = 30;
};

// Loads three stages in turn: one to record where the copies go, one to show that the plain shot
// misses those places, and one to show that the copies hit them.
TEST_F(MissilesTest, TheCopiesBreakBarrelsTheBallMissesAndGoWhenTheFlightEnds)
{
    // Where the copies of this shot are a moment after the split (one far barrel keeps the stage open).
    Load({{11.0f, 6.5f}});
    ASSERT_TRUE(Inventory().OnSpendItem(B::Multiplemissiles));
    EXPECT_FALSE(Inventory().OnSpendItem(B::Multiplemissiles)) << "one of a kind a stage";
    Launch();
    scene.StepFrames(kSplitFrame);
    lBallManager* ball = BuffItemObject::FirstBall();
    // Read before the tap, because the two frames of the tap change the ball's velocity.
    const Vector2 v = ball->PhysicsBody()->Velocity();
    Tap();
    std::vector<Vector2> velocities;
    for (Rigidbody2D* body : Triplet().m_BallRigidbody)
    {
        ASSERT_TRUE(body->GetNode()->ActiveInHierarchy());
        velocities.push_back(body->Velocity());
    }
    // Same speed as the ball, 20 degrees to either side of its heading.
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    // 57.29578 turns radians into degrees, to compare with the 20 degree spread.
    const float heading = std::atan2(v.y, v.x) * 57.29578f;
    // (two frames of gravity later)
    ASSERT_EQ(velocities.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        const Vector2 c = velocities[i];
        // The tolerances, 5 percent here and 4 degrees below, leave room for the gravity gained
        // during the tap.
        EXPECT_NEAR(std::sqrt(c.x * c.x + c.y * c.y), speed, 0.05f * speed);
        EXPECT_NEAR(std::atan2(c.y, c.x) * 57.29578f - heading, i == 0 ? 20.0f : -20.0f, 4.0f);
    }
    // The tap already used two of the 30 frames, so 28 more bring the copies to the moment whose
    // positions are recorded.
    scene.StepFrames(kAfterSplit - 2);
    const std::vector<Vector2> copies = CopyPositions();

    // The same shot without the item misses barrels put there.
    Load({copies[0], copies[1]});
    Launch();
    UntilFlightEnds(3);
    ASSERT_EQ(BallsLeft(), 2u) << "the flight did not end";
    // This control matters: if the ball alone broke either barrel, the last part could not credit
    // the copies.
    EXPECT_EQ(Whole(), (std::vector<bool>{true, true}));

    // With it, and a tap at the same moment, both break and the flight ends; the copies go.
    Load({copies[0], copies[1]});
    // Counted just before spending, so the check does not depend on how many the player starts
    // with.
    const int owned = Inventory().OnBuffItemCount(B::Multiplemissiles);
    ASSERT_TRUE(Inventory().OnSpendItem(B::Multiplemissiles));
    EXPECT_EQ(Inventory().OnBuffItemCount(B::Multiplemissiles), owned - 1);
    Launch();
    scene.StepFrames(kSplitFrame);
    // The item must be waiting at this frame, otherwise the tap would split nothing and the
    // barrels would stand for another reason.
    ASSERT_TRUE(Triplet().Waiting());
    Tap();
    ASSERT_FALSE(Triplet().Waiting());
    ASSERT_TRUE(Triplet().m_BallRigidbody[0]->GetNode()->ActiveInHierarchy());
    // Ten frames more than the recording used, so that the copies have time to reach the barrels
    // and the hits to register.
    scene.StepFrames(kAfterSplit + 10);
    EXPECT_EQ(Whole(), (std::vector<bool>{false, false}));
    // The item's node goes inactive some time after the hits, so this waits up to 300 frames and
    // the check below decides.
    for (int i = 0; i < 300 && ItemNode(B::Multiplemissiles)->ActiveSelf(); ++i)
    {
        scene.StepFrame();
    }
    EXPECT_FALSE(ItemNode(B::Multiplemissiles)->ActiveSelf());
    for (Rigidbody2D* body : Triplet().m_BallRigidbody)
    {
        EXPECT_FALSE(body->GetNode()->ActiveSelf());
    }
    EXPECT_TRUE(GameProcess::m_lGameProcess->successManager() != nullptr);
    EXPECT_TRUE(Inventory().OnEnableSpendItem(B::Multiplemissiles)) << "handed back at the ball's end";
}

TEST_F(MissilesTest, ABallMovingRightAtFiveSplitsIntoCopiesAtFiveTwentyDegreesEitherSide)
{
    ItemNode(B::Multiplemissiles)->SetActive(true); // as the item does
    // No frame is stepped after the split, so gravity has not acted and the tolerance can be
    // tight. From (5, 0) the copies leave at about (4.698, 1.710) and (4.698, -1.710).
    Triplet().OnSplit({0.0f, 0.0f}, {5.0f, 0.0f});
    const Rigidbody2D* up = Triplet().m_BallRigidbody[0];
    const Rigidbody2D* down = Triplet().m_BallRigidbody[1];
    EXPECT_NEAR(up->Velocity().x, 5.0f * std::cos(20.0f * 0.017453292f), 1e-4f);
    EXPECT_NEAR(up->Velocity().y, 5.0f * std::sin(20.0f * 0.017453292f), 1e-4f);
    EXPECT_NEAR(down->Velocity().x, up->Velocity().x, 1e-4f);
    EXPECT_NEAR(down->Velocity().y, -up->Velocity().y, 1e-4f);
}

TEST_F(MissilesTest, WithoutATapTheBallFliesAloneAndOnlyTheFirstTapSplits)
{
    Load({{11.0f, 6.5f}});
    ASSERT_TRUE(Inventory().OnSpendItem(B::Multiplemissiles));
    Launch();
    // The item is armed but no tap comes: the flight must end by itself, with the copies never
    // shown.
    UntilFlightEnds(3);
    EXPECT_EQ(BallsLeft(), 2u);
    for (Rigidbody2D* body : Triplet().m_BallRigidbody)
    {
        EXPECT_FALSE(body->GetNode()->ActiveSelf());
    }
    EXPECT_FALSE(Triplet().Waiting());
    EXPECT_FALSE(ItemNode(B::Multiplemissiles)->ActiveSelf()) << "the item ended with its ball";

    // A press on a button is the button's; the first tap elsewhere splits, and a second one does nothing.
    Load({{11.0f, 6.5f}});
    ASSERT_TRUE(Inventory().OnSpendItem(B::Multiplemissiles));
    Launch();
    scene.StepFrames(10);
    auto* pause = UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, "PauseButton");
    // The centre of the button's own screen rectangle, so the press lands on it whatever the
    // layout.
    const Vector2 onPause = pause->RectTransform()->ScreenRect().Center();
    Input::QueueMouseButton(0, true, onPause);
    scene.StepFrame();
    EXPECT_TRUE(Triplet().Waiting()) << "a press on the pause button splits nothing";
    Input::QueueMouseButton(0, false, onPause);
    scene.StepFrame();
    Time::SetTimeScale(1.0f); // the pause button's own press may have stopped the time
    if (UIManager* window =
            UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, "PauseWindow"))
    {
        // Hidden so that the next tap meets the stage and not an open window.
        window->Show(false);
    }
    Tap();
    ASSERT_FALSE(Triplet().Waiting());
    scene.StepFrames(10);
    // Taken after ten frames of separate flight. If the second tap split again, the copy would
    // restart at the ball and be at most about two frames of travel from this point.
    const Vector2 ball = BuffItemObject::FirstBall()->gameobject()->Position().XY();
    Tap();
    const Vector2 copy = CopyPositions()[0];
    EXPECT_GT(std::hypot(copy.x - ball.x, copy.y - ball.y), 0.5f) << "not split again at the ball";
}

// The three barrels separate the possible rules: the first is broken, the second is behind the
// launcher and the third is in front. Hitting the second shows that list order and wholeness
// choose the target, not the aim.
TEST_F(MissilesTest, TheHomingMissileBreaksTheFirstWholeBarrelWhereverTheLauncherAims)
{
    // The first barrel is already broken; the next in the list stands behind the launcher's back.
    Load({{8.0f, -5.5f}, {-3.0f, 3.0f}, {4.0f, -5.5f}});
    Barrels()[0]->BrokeBeerbarrel();
    scene.StepFrames(2);
    const Vector2 muzzle = BuffItemObject::FirstCannon()->ShotTransform()->Position().XY();
    // Read before the item is spent, since the missile uses up the hidden ball.
    const size_t balls = BallsLeft();
    ASSERT_TRUE(Inventory().OnSpendItem(B::HomingMissile));
    EXPECT_FALSE(InputManager().InputEnabled()) << "no aiming while the missile has the turn";
    EXPECT_FALSE(BuffItemObject::FirstBall()->gameobject()->ActiveSelf()) << "the ball hides";
    const StageContext& parts = StageContext::Current();
    EXPECT_FALSE(parts.AngleArrow()->gameobject()->ActiveSelf()) << "nothing to aim meanwhile";
    EXPECT_FALSE(parts.AimReadout()->gameobject()->ActiveSelf());
    EXPECT_FALSE(Inventory().OnSpendItem(B::Protractor)) << "no other item meanwhile";

    // Starts far below the stage, so the first frame of flight replaces it.
    float highest = -100.0f;
    bool flew = false;
    // Stops as soon as the target breaks. Height is sampled just while the missile flies, and the
    // third barrel is checked on those same frames, so a hit on it along the way would show.
    for (int i = 0; i < 600 && Whole()[1]; ++i)
    {
        scene.StepFrame();
        if (Missile().Flying())
        {
            flew = true;
            highest = std::max(highest, Missile().GetNode()->Position().y);
            EXPECT_TRUE(Whole()[2]);
        }
    }
    // Without this, a target that broke some other way would leave the height check with no flight
    // behind it.
    ASSERT_TRUE(flew);
    EXPECT_EQ(Whole(), (std::vector<bool>{false, false, true}));
    EXPECT_GT(highest, muzzle.y + 3.0f) << "a high curve";
    // Gives the turn time to pass on: the missile goes, the ball count drops and the next ball
    // becomes ready.
    scene.StepFrames(30);
    EXPECT_FALSE(Missile().GetNode()->ActiveSelf());
    EXPECT_EQ(BallsLeft(), balls - 1) << "the hidden ball is used up";
    EXPECT_TRUE(InputManager().InputEnabled()) << "the next ball is ready";
    // The aiming parts hidden when the missile was spent must come back, or the next ball could
    // not be aimed by sight.
    EXPECT_TRUE(parts.AngleArrow()->gameobject()->ActiveSelf());
    EXPECT_TRUE(parts.AimReadout()->gameobject()->ActiveSelf());
    EXPECT_TRUE(Inventory().OnSpendItem(B::Protractor));
}

// Leaving the stage while the missile flies stops it; the next stage takes items again.
TEST_F(MissilesTest, AStageLeftWhileTheMissileFliesStopsItAndFreesTheItems)
{
    Load({{8.0f, -5.5f}, {4.0f, -5.5f}});
    ASSERT_TRUE(Inventory().OnSpendItem(B::HomingMissile));
    // Flight does not have to start on the frame the item is spent, so this waits up to 300 frames
    // for it.
    for (int i = 0; i < 300 && !Missile().Flying(); ++i)
    {
        scene.StepFrame();
    }
    ASSERT_TRUE(Missile().Flying());
    // The same layout again, loaded in mid-flight. A missile still running would find a barrel
    // where its old target stood.
    Load({{8.0f, -5.5f}, {4.0f, -5.5f}});
    EXPECT_FALSE(Missile().Flying());
    EXPECT_FALSE(Missile().GetNode()->ActiveSelf());
    EXPECT_EQ(Whole(), (std::vector<bool>{true, true}));
    // Time for a missile that survived the load to strike; the barrels are then checked a second
    // time.
    scene.StepFrames(120);
    EXPECT_EQ(Whole(), (std::vector<bool>{true, true})) << "no missile left over from the last stage";
    // Spending another item shows that the interrupted missile no longer holds the turn.
    EXPECT_TRUE(Inventory().OnSpendItem(B::Protractor));
    EXPECT_TRUE(InputManager().InputEnabled());
}

TEST(HomingMissilePath, ThePathClimbsAboveTheMuzzleAndEndsAtTheTarget)
{
    std::array<Vector2, 5> p{};
    // With the muzzle at the origin and the target at (10, 2), the inner points sit at 0, 0.5 and
    // 0.75 of the way across. The first two are at height 6, which makes the path rise straight up
    // before it turns over.
    HomingMissileItem::OnControlPoints({0.0f, 0.0f}, {10.0f, 2.0f}, p);
    const std::array<Vector2, 5> expected = {Vector2{0.0f, 0.0f}, Vector2{0.0f, 6.0f}, Vector2{5.0f, 6.0f},
                                             Vector2{7.5f, 0.0f}, Vector2{10.0f, 2.0f}};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(p[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(p[i].y, expected[i].y) << i;
    }
    // A Bezier curve meets its first and last control points exactly, so the path must start at
    // the muzzle and end on the target.
    const Vector2 start = HomingMissileItem::OnBezier(p, 0.0f);
    const Vector2 end = HomingMissileItem::OnBezier(p, 1.0f);
    EXPECT_FLOAT_EQ(start.x, 0.0f);
    EXPECT_FLOAT_EQ(end.x, 10.0f);
    EXPECT_FLOAT_EQ(end.y, 2.0f);
    // A degree-four curve through these points is at about y = 4.20 here, well above both the
    // muzzle at 0 and the target at 2.
    EXPECT_GT(HomingMissileItem::OnBezier(p, 0.4f).y, 3.0f);
}
} // namespace
