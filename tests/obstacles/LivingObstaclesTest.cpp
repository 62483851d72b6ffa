// Flowers, spiders and webs, bats, throwers and droppers on the park's real templates.

#include "../world/StageText.h"
#include "ContactFixture.h"
#include "data/StaticData.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "launch/BallDestoryEffect.h"
#include "launch/PuzzleBallObject.h"
#include "launch/lBallStateManager.h"
#include "obstacles/Beerbarrel.h"
#include "obstacles/BrokenPotInBat.h"
#include "obstacles/Droppers.h"
#include "obstacles/FlowerHunter.h"
#include "obstacles/MummyBat.h"
#include "obstacles/Spider.h"
#include "obstacles/Throwers.h"

#include <cmath>
#include <string>

namespace
{
// Adds nothing to DynamicObject. What lets an obstacle treat it as a projectile is the tag, body,
// collider and sprite that Missile() puts on the same node.
class LivingTestMissile : public DynamicObject
{
    TS_BEHAVIOUR(LivingTestMissile)
};
TS_REGISTER(LivingTestMissile, DynamicObject, [](TypeBuilder<LivingTestMissile>&) {})

class LivingObstaclesTest : public ContactFixture
{
  protected:
    void SetUp() override
    {
        ContactFixture::SetUp();
        // Replaces the world the base set-up made, so nothing taken from that one may be kept. A
        // fresh world has no theme yet, hence the load right after.
        world.emplace();
        world->LoadTheme(1);
        // A fixed seed repeats the same random draws on every run, which the tests on speeds and
        // throw counts lean on. Tests that build a second world do not seed again.
        Random::Seed(7);
    }

    BallState StateOf(BallManager* ball) { return ball->BallStateManager()->ballState(); }

    // Ball() leaves the body at rest, so the velocity must come after it. It also comes after the
    // state change, so whatever that does to the body, the ball starts with the velocity asked
    // for.
    BallManager* FlyingBall(Vector3 at, Vector2 velocity, float gravity = 0.0f)
    {
        BallManager* ball = Ball(at, 5.0f, gravity);
        ball->BallStateManager()->ChangeStateDeleget().Invoke(BallState::BallFlying);
        ball->PhysicsBody()->SetVelocity(velocity);
        return ball;
    }

    // Built by hand, not taken from the pool. The parts are added before OnInitObject so it finds
    // them, and the velocity is set last. Without gravity the missile keeps a straight line until
    // something touches it.
    Node* Missile(Vector3 at, Vector2 velocity)
    {
        Node* node = world->scene->CreateNode("Missile", world->stageRoot);
        node->SetTag(std::string(StaticData::Multiplemissile));
        node->SetPosition(at);
        auto* body = node->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetMass(1.0f);
        node->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        node->AddComponent<SpriteRenderer>();
        auto* missile = node->AddComponent<LivingTestMissile>();
        missile->OnInitObject();
        body->SetVelocity(velocity);
        return node;
    }

    // Tests the condition before each step, so it returns 0 when it already holds. After the last
    // step it is not tested again: with a limit of 60, success on step 59 gives 59, while success
    // on step 60 gives 60 and reads as a timeout. Callers therefore assert that the result is
    // below the limit.
    template <class F> int StepUntil(F done, int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
            {
                return i;
            }
            Steps(1);
        }
        return limit;
    }
};

// ---------------------------------------------------------------- flowers

TEST_F(LivingObstaclesTest, TheFlowerOpensForABallNearbyAndSwallowsItThenItsFlightEnds)
{
    auto* flower = Place<FlowerHunter>("FlowerHunter", {0, 0, 0});
    ASSERT_NE(flower, nullptr);
    // At 6 units a second the ball moves 0.1 a frame, so the 60 frames allowed below are worth 6
    // units, well over the 4 that separate it from the flower.
    BallManager* ball = FlyingBall({-4, 0.1f, 0}, {6.0f, 0.0f});
    // Inside the wide area first: the mouth opens.
    ASSERT_LT(StepUntil([&] { return flower->State() != FlowerHunter::FlowerState::FlowerIdle; }, 60), 60);
    EXPECT_EQ(flower->State(), FlowerHunter::FlowerState::FlowerOpenMouth);
    ASSERT_LT(StepUntil([&] { return flower->State() == FlowerHunter::FlowerState::FlowerEating; }, 60), 60);
    EXPECT_EQ(StateOf(ball), BallState::BallEated);
    EXPECT_EQ(flower->HeldBody(), ball);
    // Read while the flower is eating, when the length belongs to this swallow. The lower bound
    // keeps the timing check meaningful: a length near zero would fit inside its tolerance of two
    // frames.
    const float diagonal = flower->fdiagonal;
    EXPECT_GT(diagonal, 0.3f);
    // The journey lasts about diagonal / speed, whatever the curve's length.
    const int journey =
        StepUntil([&] { return flower->State() == FlowerHunter::FlowerState::FlowerIdle; }, 60);
    EXPECT_NEAR(journey / 60.0f, diagonal / flower->fSpeed, 2.0f / 60.0f);
    EXPECT_LT(Vector3::Distance(ball->GetNode()->Position(), flower->GetNode()->Position()), 0.5f);
    EXPECT_LT(ball->BallRender()->GetColor().a, 1.0f);
    // Still being judged: the flight ends a second after the journey, through the first ball's end.
    Steps(50);
    EXPECT_EQ(StateOf(ball), BallState::BallEated);
    // The 50 frames before this are 0.83 s, short of the second; 15 more make 1.08 s, just past
    // it. The two state checks thus close in on the moment the flight ends from both sides.
    Steps(15);
    EXPECT_EQ(StateOf(ball), BallState::BallEnd);
    EXPECT_EQ(flower->HeldBody(), nullptr);
    // The ball's node is used again, so the swallow may not leave a changed scale behind.
    EXPECT_EQ(ball->GetNode()->LocalScale(), Vector3(1, 1, 1));
    // A flower is never a target.
    ObjectList* goals = world->registry->OnGetBrokeObjects();
    // No list and an empty list both mean that nothing was registered as a target.
    EXPECT_TRUE(goals == nullptr || goals->empty());
}

// Follows a body that is not a ball: it has no flight to end, so being put away means its node is
// switched off and its physics and scale are reset.
TEST_F(LivingObstaclesTest, AMissileIsSwallowedAndPutAwayReadyForItsNextUse)
{
    auto* flower = Place<FlowerHunter>("FlowerHunter", {0, 0, 0});
    Node* missile = Missile({-3, 0.0f, 0}, {8.0f, 0.0f});
    ASSERT_LT(StepUntil([&] { return flower->HeldBody() != nullptr; }, 60), 60);
    auto* body = missile->GetComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(body->GravityScale(), 0.0f);
    Steps(90);
    EXPECT_FALSE(missile->ActiveSelf());
    // Missile() set the gravity scale to 0 and it was still 0 while held, so the 1 found here can
    // come only from the flower putting the body away.
    EXPECT_FLOAT_EQ(body->GravityScale(), 1.0f);
    EXPECT_EQ(missile->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(flower->HeldBody(), nullptr);
}

TEST_F(LivingObstaclesTest, ASecondBodyPassesWhileTheFirstIsSwallowedAndTheAreaClosesWithTheLastToLeave)
{
    auto* flower = Place<FlowerHunter>("FlowerHunter", {0, 0, 0});
    // Starts at rest 0.3 from the centre, already within the mouth, so two frames are enough for
    // it to be taken.
    BallManager* first = FlyingBall({-0.3f, 0.0f, 0}, {0.0f, 0.0f});
    Steps(2);
    ASSERT_EQ(flower->HeldBody(), first);
    // At 10 units a second the 3 units take 18 frames, so 40 frames cover the whole meeting. They
    // are also fewer than the second a ball is held after its journey, so the first one must still
    // be in the mouth.
    Node* second = Missile({-3, 0.0f, 0}, {10.0f, 0.0f});
    Steps(40);
    EXPECT_EQ(flower->HeldBody(), first);
    EXPECT_TRUE(second->ActiveSelf()); // not taken: it only bumps into what is there
    EXPECT_FLOAT_EQ(second->LocalScale().x, 1.0f);

    // The wide area on its own: two inside keep the mouth open until both have left.
    world.emplace();
    // The old world went with everything in it: flower, first and second are dangling from here
    // on.
    world->LoadTheme(1);
    auto* other = Place<FlowerHunter>("FlowerHunter", {0, 0, 0});
    // At 1.8 units above and below, both missiles lie inside the wide area but outside the mouth.
    // With no gravity or speed they stay there, so the flower opens without starting to eat.
    Node* a = Missile({0, 1.8f, 0}, {0, 0});
    Node* b = Missile({0, -1.8f, 0}, {0, 0});
    Steps(2);
    EXPECT_EQ(other->State(), FlowerHunter::FlowerState::FlowerOpenMouth);
    EXPECT_EQ(other->m_FlowerCheckBox->InBallObjectList().size(), 2u);
    // Switching a node off has to count as leaving the area, since a body put away while inside
    // would otherwise hold the mouth open for good. The two steps let the change reach the flower.
    a->SetActive(false);
    Steps(2);
    EXPECT_EQ(other->State(), FlowerHunter::FlowerState::FlowerOpenMouth);
    b->SetActive(false);
    Steps(2);
    EXPECT_EQ(other->State(), FlowerHunter::FlowerState::FlowerIdle);
}

TEST_F(LivingObstaclesTest, TheSwallowCurveBendsLeftOfTheTravel)
{
    float diagonal = 0.0f;
    auto t = FlowerCurve::Build({0, 0, 0}, {2, 0, 0}, diagonal);
    EXPECT_FLOAT_EQ(diagonal, 2.0f);
    // Travel from (0,0) to (2,0) has its middle at (1,0). Left of a movement along +x is +y, so
    // the middle point of the curve lies one unit up, at (1,1).
    EXPECT_NEAR(t[2].x, 1.0f, 1e-5f);
    EXPECT_NEAR(t[2].y, 1.0f, 1e-5f);
}

TEST_F(LivingObstaclesTest, TheDecorationSwallowsItsOwnBallWhateverSetsItOff)
{
    // Waits at (4,3), well off the visitor's path along y = 0, so it can be swallowed only because
    // the visitor set the show off.
    BallManager* own = Ball({4, 3, 0});
    own->BallStateManager()->ChangeStateDeleget().Invoke(BallState::BallFlying);
    Node* node = world->scene->CreateNode("FlowerDummy", world->stageRoot);
    // Kept inactive until the parts are complete and BAll is set, so that nothing run on
    // activation meets a dummy without its ball.
    node->SetActive(false);
    node->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Static);
    auto* mouth = node->AddComponent<CircleCollider2D>();
    mouth->SetRadius(0.5f);
    mouth->SetTrigger(true);
    auto* dummy = node->AddComponent<FlowerDummy>();
    dummy->BAll = own;
    node->SetActive(true);

    BallManager* visitor = FlyingBall({-3, 0, 0}, {8.0f, 0.0f});
    ASSERT_LT(StepUntil([&] { return StateOf(own) == BallState::BallEated; }, 60), 60);
    // The ball that touched the mouth keeps flying; the state change goes to the ball in BAll
    // alone.
    EXPECT_EQ(StateOf(visitor), BallState::BallFlying);
    // Drawn in over about diagonal / speed, faded, then given back two seconds later. No guard: its
    // own ball reaching the mouth sets the show off once more, so this takes a little longer.
    Steps(100);
    EXPECT_LT(Vector3::Distance(own->GetNode()->Position(), node->Position()), 0.6f);
    EXPECT_LT(own->BallRender()->GetColor().a, 0.1f);
    // Makes 300 frames, five seconds in all, which leaves room for the repeated show and the two
    // seconds' wait after it.
    Steps(200);
    EXPECT_FLOAT_EQ(own->BallRender()->GetColor().a, 1.0f);
    EXPECT_EQ(own->GetNode()->LocalScale(), Vector3(1, 1, 1));
}

// ---------------------------------------------------------------- spiders and webs

TEST_F(LivingObstaclesTest, TouchingTheSpiderPopsTheBall)
{
    auto* spider = Place<Spider>("Spider", {0, 2, 0});
    ASSERT_NE(spider, nullptr);
    BallManager* ball = FlyingBall({-3, 2.0f, 0}, {8.0f, 0.0f});
    // Waits for the node to go inactive rather than for the state, so both the disappearance and
    // the state behind it are covered. The effect checked below has a node of its own and stays
    // visible without the ball.
    ASSERT_LT(StepUntil([&] { return !ball->GetNode()->ActiveSelf(); }, 60), 60);
    EXPECT_EQ(StateOf(ball), BallState::BallDestory);
    EXPECT_TRUE(spider->m_BallDestoryEffect->GetNode()->ActiveSelf());
}

TEST_F(LivingObstaclesTest, ABallThroughTheWebTearsItOnceAndTheHeavyBallsBreakABarrel)
{
    auto* spider = Place<Spider>("Spider", {0, 3, 0});
    // The web's place comes from the spider's template, so it is read after placing the spider,
    // and the balls and barrel are laid out around it.
    const Vector3 web = spider->m_SpiderWeb->GetNode()->Position();
    auto* held = Place<PuzzleBallObject>("WebPuzzleBall", web);
    // Four units to the side is beyond the web's reach of 1.7, so this ball must be neither caught
    // nor released.
    auto* outside = Place<PuzzleBallObject>("WebPuzzleBall", {web.x + 4, web.y, 0});
    auto* barrel = Place<Beerbarrel>("Beerbarrel", {web.x, -4.5f, 0});
    ASSERT_TRUE(held && outside && barrel);
    Steps(65); // the web takes its balls a second after the spider is set up
    ASSERT_EQ(spider->m_SpiderWeb->PuzzleCatBall().size(), 1u);
    // A caught ball hangs under the web's node as a static body: it follows the web and gravity
    // cannot pull it down.
    EXPECT_EQ(held->GetNode()->Parent(), spider->m_SpiderWeb->GetNode());
    EXPECT_EQ(held->PhysicsBody()->GetBodyType(), BodyType::Static);

    FlyingBall({web.x - 3, web.y - 0.5f, 0}, {9.0f, 0.0f});
    // The change from static to dynamic is the sign that the web has torn.
    ASSERT_LT(StepUntil([&] { return held->PhysicsBody()->GetBodyType() == BodyType::Dynamic; }, 60), 60);
    EXPECT_FLOAT_EQ(held->PhysicsBody()->Mass(), 20.0f);
    EXPECT_FLOAT_EQ(held->PhysicsBody()->GravityScale(), 5.0f);
    // The ball must have left the web's node, or it would be carried up and switched off together
    // with the spider.
    EXPECT_NE(held->GetNode()->Parent(), spider->m_SpiderWeb->GetNode());
    EXPECT_EQ(outside->PhysicsBody()->GetBodyType(), BodyType::Static);
    // Torn a second time: the same values again, nothing else.
    spider->m_SpiderWeb->OnCollsionBall();
    EXPECT_FLOAT_EQ(held->PhysicsBody()->Mass(), 20.0f);
    // The spider climbs two units and is gone.
    const float from = spider->m_vOrinPos.y;
    // The climb is measured from the spider's stored origin, not from where it happens to be when
    // the web tears.
    ASSERT_LT(StepUntil([&] { return !spider->GetNode()->ActiveSelf(); }, 120), 120);
    EXPECT_NEAR(spider->GetNode()->Position().y, from + 2.0f, 0.05f);
    // The heavy ball falls onto the barrel and breaks it.
    ASSERT_LT(StepUntil([&] { return !barrel->isBeerbarrelCombined(); }, 120), 120);

    // The stage's end makes the held balls static again for their next use.
    world->loader->OnDeleteObject();
    EXPECT_EQ(held->PhysicsBody()->GetBodyType(), BodyType::Static);
}

// The area is half open on both axes: from centre minus half, included, up to centre plus half,
// excluded. The edge checks use the returned half size, not a literal 1.7, so that rounding cannot
// push the point across the edge.
TEST_F(LivingObstaclesTest, TheCatchingAreaFollowsThePictureAndHoldsItsLeftAndBottomEdgesOnly)
{
    auto* spider = Place<Spider>("Spider", {0, 0, 0});
    SpiderWeb* web = spider->m_SpiderWeb;
    const Vector3 c = web->m_storewebSprite->GetNode()->Position();
    // The park's web picture is drawn 170 pixels square: the area reaches 1.7 units each way.
    const Vector2 half = web->CatchHalfSize();
    EXPECT_NEAR(half.x, 1.7f, 1e-5f);
    EXPECT_NEAR(half.y, 1.7f, 1e-5f);
    EXPECT_TRUE(web->OnHasPuzzleBall({c.x - half.x, c.y, 0}));
    EXPECT_TRUE(web->OnHasPuzzleBall({c.x, c.y - half.y, 0}));
    EXPECT_TRUE(web->OnHasPuzzleBall({c.x + 1.69f, c.y + 1.69f, 0}));
    EXPECT_FALSE(web->OnHasPuzzleBall({c.x + half.x, c.y, 0}));
    EXPECT_FALSE(web->OnHasPuzzleBall({c.x, c.y + half.y, 0}));
    EXPECT_FALSE(web->OnHasPuzzleBall({c.x - 1.71f, c.y, 0}));

    // Another picture gives another area; one whose size cannot be read holds nothing.
    web->m_storewebSprite->SetSprite("Sprites/Ball/NormalBall");
    // With the smaller picture the limit falls between 0.63 and 0.65. The size must therefore come
    // from the sprite shown now, not from one remembered at set-up.
    EXPECT_TRUE(web->OnHasPuzzleBall({c.x + 0.63f, c.y, 0}));
    EXPECT_FALSE(web->OnHasPuzzleBall({c.x + 0.65f, c.y, 0}));
    web->m_storewebSprite->SetSprite("Sprites/NoSuchWeb");
    // Even the centre point is refused, as an area without a size is empty.
    EXPECT_FALSE(web->OnHasPuzzleBall(c));
}

TEST_F(LivingObstaclesTest, AClimbingSpiderBobsAndItsCarrierSetsUpItsRider)
{
    auto* spider = Place<ClimbupSpider>("ClimbupSpider", {0, 2, 0});
    Steps(62);
    EXPECT_TRUE(spider->IsRoutineRunning("GoupandDown"));
    // The speed is a random pick between 0.3 and 0.9; the small margins allow for float rounding
    // at either end.
    EXPECT_GE(spider->fSpeed, 0.3f - 1e-5f);
    EXPECT_LE(spider->fSpeed, 0.9f + 1e-5f);
    // Both start beyond any height the spider reaches, so the first frame replaces them. Five
    // seconds of frames then record the swing about y = 2, which must exceed 0.25 each way and
    // stay under 0.35 at the top.
    float lo = 10, hi = -10;
    for (int i = 0; i < 300; ++i)
    {
        Steps(1);
        lo = std::min(lo, spider->GetNode()->Position().y);
        hi = std::max(hi, spider->GetNode()->Position().y);
    }
    EXPECT_GT(hi, 2.25f);
    EXPECT_LT(lo, 1.75f);
    EXPECT_LT(hi, 2.35f);

    auto* carrier = Place<MovingObjectHasSpider>("MovingFloorHasSpider", {0, 0, 0});
    ASSERT_NE(carrier->m_HasSpider, nullptr);
    // No step has run since the carrier was placed, so placing it must itself have started the
    // rider's routine.
    EXPECT_TRUE(carrier->m_HasSpider->IsRoutineRunning("GoupandDown"));
    // The rider bobs about its stored origin, which has to be its place on the carrier and not one
    // left from the template.
    EXPECT_NEAR(carrier->m_HasSpider->m_vOrinPos.y, carrier->m_HasSpider->GetNode()->Position().y, 0.05f);
    EXPECT_NE(carrier->m_HasSpider->ObjectSound(), nullptr); // its pop sounds like any spider's
}

// ---------------------------------------------------------------- bats

TEST_F(LivingObstaclesTest, ABatLoopsThroughItsPointsOneLegEveryFiveSeconds)
{
    // Placed far from the path, so that standing at (0,0) after OnSetPoints shows the bat was
    // moved at once, without a step.
    auto* bat = Place<MummyBat>("MummyBat", {9, 9, 0});
    bat->OnSetPoints({{0, 0, 0}, {4, 0, 0}});
    EXPECT_EQ(bat->GetNode()->Position(), Vector3(0, 0, 0));
    Steps(300);
    EXPECT_NEAR(bat->GetNode()->Position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(bat->GetNode()->Position().y, 0.0f, 1e-3f);
    // Half of the return leg, where the curve is well away from the straight line y = 0. The 150
    // frames after it finish the leg and bring the bat back to its first point.
    Steps(150);
    EXPECT_GT(bat->GetNode()->Position().y, 0.2f); // each leg bends towards the control point
    Steps(150);
    EXPECT_NEAR(bat->GetNode()->Position().x, 0.0f, 1e-3f);
    // A new path starts at once at its own first point.
    bat->OnSetPoints({{1, 1, 0}, {2, 2, 0}, {3, 1, 0}});
    EXPECT_EQ(bat->GetNode()->Position(), Vector3(1, 1, 0));
    EXPECT_EQ(bat->MovingPoints().size(), 3u);
    // Two legs of 300 frames lead to the third point. Time left over from the old path would make
    // the bat miss it.
    Steps(600);
    EXPECT_NEAR(bat->GetNode()->Position().x, 3.0f, 1e-3f);
}

TEST_F(LivingObstaclesTest, ABallThroughABatsWebDropsItsBallsAndTheBatFliesOn)
{
    // Must be in place before the bat, whose web collects its balls during set-up and not a second
    // later.
    auto* puzzle = Place<PuzzleBallObject>("WebPuzzleBall", {0, -1.2f, 0});
    auto* bat = Place<MummyBat>("MummyBatHasWeb", {0, 0, 0});
    ASSERT_NE(bat, nullptr);
    ASSERT_EQ(bat->m_SpiderWeb->PuzzleCatBall().size(), 1u); // at once for a bat
    bat->OnSetPoints({{0, 0, 0}, {3, 0, 0}});
    Steps(10);
    // Aimed from the web's present position, because the bat has already been moving for ten
    // frames.
    FlyingBall({bat->m_SpiderWeb->GetNode()->Position().x - 3, -1.6f, 0}, {10.0f, 0.0f});
    ASSERT_LT(StepUntil([&] { return puzzle->PhysicsBody()->GetBodyType() == BodyType::Dynamic; }, 60), 60);
    const Vector3 at = bat->GetNode()->Position();
    Steps(30);
    EXPECT_TRUE(bat->GetNode()->ActiveSelf());
    // Unlike a spider, which leaves when its web tears, the bat has to be active and still under
    // way.
    EXPECT_NE(bat->GetNode()->Position(), at);
}

// ---------------------------------------------------------------- throwers and droppers

TEST_F(LivingObstaclesTest, TheMonkeyThrowsSpinningBananasThatHitBallsAndGoHomeAfterThreeSeconds)
{
    auto* monkey = Place<BananaMonkey>("BananaMonkey", {4, -2, 0});
    ASSERT_NE(monkey, nullptr);
    ASSERT_EQ(monkey->m_BananaObjectList.size(), 3u);
    BananaObject* first = monkey->m_BananaObjectList[0];
    const int throwAt = StepUntil([&] { return first->GetNode()->ActiveSelf(); }, 120);
    ASSERT_LT(throwAt, 120);
    // A thrown banana moves from the holder to the monkey's own parent, so it no longer hangs
    // under the thrower.
    EXPECT_EQ(first->GetNode()->Parent(), monkey->GetNode()->Parent());
    Steps(1);
    const Vector2 v = first->m_PhysicsBody->Velocity();
    EXPECT_LT(v.x, 0.0f); // up and to the left
    // Equal speed left and up is a throw at 45 degrees; the tolerance takes in what gravity
    // changes in the first frames.
    EXPECT_NEAR(v.x, -v.y, 0.3f);
    const float a0 = first->GetNode()->EulerAngles().z;
    Steps(6);
    // The spin is 90 degrees a second, so six frames of a sixtieth each turn it by 9 degrees.
    EXPECT_NEAR(first->GetNode()->EulerAngles().z - a0, 6 * 90.0f / 60.0f, 0.5f);
    // Gone on the first frame past three seconds, back under its holder.
    ASSERT_LT(StepUntil([&] { return !first->GetNode()->ActiveSelf(); }, 240), 240);
    EXPECT_GT(first->Timer(), 3.0f);
    EXPECT_LT(first->Timer(), 3.0f + 2.0f / 60.0f);
    EXPECT_EQ(first->GetNode()->Parent(), monkey->m_BananaParent);

    // A banana in a ball's way knocks it.
    world.emplace();
    world->LoadTheme(1);
    auto* again = Place<BananaMonkey>("BananaMonkey", {4, -2, 0});
    BananaObject* banana = again->m_BananaObjectList[0];
    ASSERT_LT(StepUntil([&] { return banana->GetNode()->ActiveSelf(); }, 120), 120);
    Steps(2);
    // Offset equally left and up, the ball sits on the banana's line of flight. It hangs still
    // without gravity, so the speed found later can come only from being hit.
    BallManager* ball = Ball(banana->GetNode()->Position() + Vector3{-0.8f, 0.8f, 0});
    Steps(20);
    EXPECT_GT(ball->PhysicsBody()->Velocity().Magnitude(), 0.5f);
}

TEST_F(LivingObstaclesTest, AThrowerWithAnEmptyHolderMakesOneMoreAndPutsAllAwayWhenTakenBack)
{
    auto* statue = Place<Catstatue>("Catstatue", {4, -2, 0});
    ASSERT_NE(statue, nullptr);
    size_t thrown = 0;
    // The limit is twelve seconds, or six throws at one every two seconds; the loop stops early
    // once a fourth projectile exists.
    for (int i = 0; i < 60 * 12 && statue->m_BananaObjectList.size() < 4; ++i)
    {
        Steps(1);
    }
    // Three kept, thrown every two seconds, each alive three: a fourth is needed sooner or later.
    ASSERT_GE(statue->m_BananaObjectList.size(), 4u);
    for (BananaObject* cat : statue->m_BananaObjectList)
    {
        thrown += cat->GetNode()->ActiveSelf() ? 1 : 0;
    }
    // At least one must be in the air when the statue goes back, or the checks after the return
    // would prove nothing.
    EXPECT_GT(thrown, 0u);
    Return(statue);
    for (BananaObject* cat : statue->m_BananaObjectList)
    {
        EXPECT_FALSE(cat->GetNode()->ActiveSelf());
        EXPECT_EQ(cat->GetNode()->Parent(), statue->m_BananaParent);
    }
}

// Calls the throw directly and runs no frames, so no banana times out and comes home during the
// loop.
TEST_F(LivingObstaclesTest, AboutOneThrowInFiveIsFollowedByASecondAndTheListNeverShrinks)
{
    auto* monkey = Place<BananaMonkey>("BananaMonkey", {4, -2, 0});
    size_t before = monkey->m_BananaObjectList.size();
    int twice = 0;
    constexpr int kThrows = 1000;
    for (int i = 0; i < kThrows; ++i)
    {
        monkey->OnThrowingBanana();
        // A second throw shows up as a pending call. It is cancelled straight away so that the
        // next round counts its own draw and not this one's.
        twice += monkey->IsInvoking("OnTwiceThrowingBanana") ? 1 : 0;
        monkey->CancelInvoke("OnTwiceThrowingBanana");
        EXPECT_GE(monkey->m_BananaObjectList.size(), before);
        before = monkey->m_BananaObjectList.size();
    }
    // One in five of 1000 throws is 200. The usual spread of such a count is about 13, so 45
    // either way is roughly three and a half times that.
    EXPECT_NEAR(twice, kThrows / 5, 45);
    // Every one of them in the air at once: the holder ran dry and copies were made and kept.
    EXPECT_GT(monkey->m_BananaObjectList.size(), 3u);
}

TEST_F(LivingObstaclesTest, ACloudDropsItsCandiesInTurnAndEachVanishesHalfASecondAfterLanding)
{
    // With one copy of each template in the pool, the cloud returned near the end is the one
    // handed out again, which the comparison with back depends on.
    world.emplace([](ObjectPool& pool) { pool.bufferAmount = 1; });
    world->LoadTheme(1);
    Place<StaticObject>("LongFloor", {0, -3, 0});
    auto* cloud = Place<CandyCloudDropObject>("CandyCloudDropObject", {0, 0, 0});
    ASSERT_NE(cloud, nullptr);
    ASSERT_EQ(cloud->m_CandyObjectList.size(), 3u);
    Node* first = cloud->m_CandyObjectList[0];
    EXPECT_TRUE(first->ActiveSelf());
    // Placing the cloud drops the first candy at once, so the index already points to the second.
    EXPECT_EQ(cloud->Idx, 1);
    // It lands on the floor about a metre below and is gone half a second later.
    int landed = -1;
    for (int i = 0; i < 120 && first->ActiveSelf(); ++i)
    {
        Steps(1);
        // A pending OnDisableObject marks the landing: the half second has begun, but the candy is
        // still visible.
        if (landed < 0 && first->GetComponent<DropObject>()->IsInvoking("OnDisableObject"))
        {
            landed = i;
        }
    }
    ASSERT_GE(landed, 0);
    EXPECT_FALSE(first->ActiveSelf());
    // Drops go first, second, third, first...
    int seen = 0;
    // The index was 1 after the first drop. Over four changes the value before each runs 1, 2, 0,
    // 1, which takes in the wrap from the last candy to the first.
    int expected = 1;
    for (int i = 0; i < 60 * 6 && seen < 4; ++i)
    {
        const int before = cloud->Idx;
        Steps(1);
        if (cloud->Idx != before)
        {
            EXPECT_EQ(before, expected);
            expected = (expected + 1) % 3;
            ++seen;
        }
    }
    EXPECT_EQ(seen, 4);
    // A ball's end takes every candy back into the cloud.
    cloud->OnStopDropCandy();
    for (Node* candy : cloud->m_CandyObjectList)
    {
        EXPECT_FALSE(candy->ActiveSelf());
    }
    // After a reload it goes on from where it stopped.
    const int idx = cloud->Idx;
    Return(cloud);
    auto* back = Place<CandyCloudDropObject>("CandyCloudDropObject", {0, 0, 0});
    ASSERT_EQ(back, cloud);
    // Placing the cloud again drops one candy immediately, so the index is one past the saved
    // value: from 2, for example, it comes to 0.
    EXPECT_EQ(cloud->Idx, (idx + 1) % 3);
}

TEST_F(LivingObstaclesTest, ACandyInABallsWayKnocksIt)
{
    auto* cloud = Place<CandyCloudDropObject>("CandyCloudDropObject", {0, 2, 0});
    Node* candy = cloud->m_CandyObjectList[0];
    // Hangs still 1.2 below the first candy, which has been dropped by the placing of the cloud
    // and falls straight onto it.
    BallManager* ball = Ball(candy->Position() + Vector3{0, -1.2f, 0});
    Steps(40);
    EXPECT_GT(ball->PhysicsBody()->Velocity().Magnitude(), 0.2f);
}

TEST_F(LivingObstaclesTest, AStageReloadReturnsEveryProjectileAndCandy)
{
    using StageText::Entry;
    const std::string stage = StageText::Stage(
        {Entry(0, "BananaMonkey", 4, -2), Entry(0, "Catstatue", -4, -2),
         Entry(0, "CandyCloudDropObject", 0, 3), StageText::Moving("MovingCandyDropObject", -2, 0, 2, 0)},
        1);
    ASSERT_TRUE(world->loader->OnLoadStageObject(stage));
    Steps(60 * 4);
    BananaMonkey* monkey = nullptr;
    for (const auto& h : *world->registry->OnFindGameObjects(ObjectType::ObstructionObject))
    {
        // Keeps the first BananaMonkey met and passes over the other obstructions, for which the
        // cast gives null.
        monkey = monkey != nullptr ? monkey : dynamic_cast<BananaMonkey*>(h.Get());
    }
    ASSERT_NE(monkey, nullptr);
    // The nodes are noted before the reload, so the checks look at the very bananas that were out
    // in the old stage, whatever the list holds later.
    std::vector<Node*> loose;
    for (BananaObject* b : monkey->m_BananaObjectList)
    {
        loose.push_back(b->GetNode());
    }
    ASSERT_TRUE(world->loader->OnLoadStageObject(stage));
    for (Node* n : loose)
    {
        EXPECT_FALSE(n->ActiveSelf());
        EXPECT_EQ(n->Parent(), monkey->m_BananaParent);
    }
    // Counted after one reload, when copies made during the first run already exist. Two more runs
    // of four seconds may add at most two nodes.
    const size_t nodes = world->NodeCount();
    Steps(60 * 4);
    ASSERT_TRUE(world->loader->OnLoadStageObject(stage));
    // Throws and drops reuse what is there: the scene does not grow from one reload to the next.
    Steps(60 * 4);
    EXPECT_LE(world->NodeCount(), nodes + 2);
}

// A dropper sent back to the pool by the next stage drops nothing more: no candy of it shows up,
// falling or lying about, in a stage without droppers.
TEST_F(LivingObstaclesTest, DroppersBackInThePoolDropNothingIntoTheNextStage)
{
    using StageText::Entry;
    ASSERT_TRUE(world->loader->OnLoadStageObject(StageText::Stage(
        {Entry(0, "CandyCloudDropObject", 0, 3), StageText::Moving("MovingCandyDropObject", -2, 0, 2, 0)},
        1)));
    Steps(60 * 3);
    ASSERT_TRUE(world->loader->OnLoadStageObject(StageText::Stage({Entry(0, "Catstatue", -4, -2)}, 1)));
    int shown = 0;
    // A std::function rather than a plain lambda, because the body calls itself by name through
    // the captured reference.
    std::function<void(const Node*)> walk = [&](const Node* node)
    {
        // Looks at activity through the whole chain of parents, so a candy that is switched on
        // under a pooled, inactive parent does not count as shown.
        if (node->ActiveInHierarchy() && node->GetComponent<DropObject>() != nullptr)
        {
            ++shown;
        }
        for (size_t i = 0; i < node->ChildCount(); ++i)
        {
            walk(node->Child(i));
        }
    };
    // Looks once a second for four seconds, so a drop timer that outlived its stage has time to
    // show itself.
    for (int check = 0; check < 4; ++check)
    {
        Steps(60);
        shown = 0;
        // Starts from every root of the scene and not just the stage's, since a stray candy could
        // hang anywhere.
        for (size_t i = 0; i < world->scene->RootCount(); ++i)
        {
            walk(world->scene->Root(i));
        }
        EXPECT_EQ(shown, 0) << "after " << check + 1 << " s";
    }
}
} // namespace
