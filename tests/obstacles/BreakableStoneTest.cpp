// The stones, the lollipop, the pot and the rock on their real templates: damage by speed and mass,
// the sprite steps of both sizes, the puzzle ball rules, the pieces' flight and coming back whole.

#include "obstacles/BreakableStone.h"

#include "../world/PlaceOnStage.h"
#include "../world/WorldFixture.h"
#include "data/StaticData.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "launch/BallManager.h"
#include "launch/PuzzleBallObject.h"
#include "obstacles/BrokenLollipop.h"
#include "obstacles/BrokenPieceTable.h"
#include "obstacles/BrokenPotInBat.h"
#include "obstacles/BrokenStone.h"
#include "obstacles/MummyBat.h"
#include "obstacles/Stage3BrokenRock.h"

#include <cmath>
#include <string>

namespace
{
// Drives the breakable obstacles through their collision function and through real contacts, then
// checks health, damage state, sprites, sounds and flying pieces. Most tests make a bare body with
// a chosen mass and velocity and hand it straight to OnCollsionFunction, so the damage can be
// worked out as speed times mass. A few launch a real ball or puzzle ball and step frames until
// the health drops. Where frames are stepped, earlier obstacles have to be hidden or pooled so
// that they don't meet the next one.
class BreakableStoneTest : public WorldFixture
{
  protected:
    BreakableStone* Place(const std::string& name, Vector3 at = {0, 0, 0})
    {
        return PlaceOnStage<BreakableStone>(*world, name, at);
    }

    // A free body of a given mass and velocity, standing in for what hits the stone.
    Rigidbody2D* Body(float mass, Vector2 velocity, std::string_view tag = StaticData::BallTag)
    {
        Node* node = world->scene->CreateNode("Hitter", world->stageRoot);
        node->SetTag(std::string(tag));
        // The body is parked far from the stones and has no collider, so it never touches one. Its
        // velocity matters only when it is passed in, and with gravity off it stays the same
        // across stepped frames.
        node->SetPosition({-30, 30, 0});
        auto* body = node->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetMass(mass);
        body->SetVelocity(velocity);
        return body;
    }

    BallManager* Ball(Vector3 at, Vector2 velocity)
    {
        auto* ball = PlaceOnStage<BallManager>(*world, "NormalBall", at);
        ball->GetNode()->SetActive(true);
        ball->PhysicsBody()->SetVelocity(velocity);
        return ball;
    }

    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            world->scene->StepFrame();
        }
    }
};

TEST_F(BreakableStoneTest, ANormalStoneCracksAtTenDownAndShattersAtZero)
{
    BreakableStone* stone = Place("BrokenStone");
    ASSERT_NE(stone, nullptr);
    // The exact health values below rest on a start of 100, so a template with another maximum
    // stops the test here.
    ASSERT_FLOAT_EQ(stone->m_fMaxHealth, 100.0f);
    Rigidbody2D* ball = Body(5.0f, {1.2f, 0.9f}); // speed 1.5

    // Speed 1.5 times mass 5 is 7.5 damage, which leaves 92.5. Less than ten is lost, so the stone
    // keeps its first state and sprite, although the hit overlay already flashes at half alpha.
    stone->OnCollsionFunction(ball);
    EXPECT_FLOAT_EQ(stone->m_fHealth, 92.5f);
    EXPECT_EQ(stone->m_StoneType, StoneStateType::A_Good_Stone);
    EXPECT_EQ(stone->ObjectRenderer()->Sprite(), stone->m_StoneSprite[0]);
    EXPECT_FLOAT_EQ(stone->m_HitRender->GetColor().a, 0.5f);
    // At 60 frames a second 0.05 s is three frames, so four are enough for the overlay to be clear
    // again.
    Steps(4); // the flash lasts 0.05 s
    EXPECT_FLOAT_EQ(stone->m_HitRender->GetColor().a, 0.0f);

    // The same hit again brings the loss to 15, past the ten that crack a normal stone, so both
    // the stone and its overlay move on to their second sprite.
    stone->OnCollsionFunction(ball);
    EXPECT_FLOAT_EQ(stone->m_fHealth, 85.0f);
    EXPECT_EQ(stone->m_StoneType, StoneStateType::HafBrokenStone);
    EXPECT_EQ(stone->ObjectRenderer()->Sprite(), stone->m_StoneSprite[1]);
    EXPECT_EQ(stone->m_HitRender->Sprite(), stone->m_HitSprite[1]);

    // 85 exactly: landing on zero shatters.
    ball->SetVelocity({17.0f, 0.0f});
    stone->OnCollsionFunction(ball);
    EXPECT_FLOAT_EQ(stone->m_fHealth, 0.0f);
    EXPECT_EQ(stone->m_StoneType, StoneStateType::ShatteredStone);
    EXPECT_FLOAT_EQ(stone->ObjectRenderer()->GetColor().a, 0.0f);
    for (Collider2D* c : stone->GetNode()->GetComponents<CapsuleCollider2D>())
    {
        EXPECT_FALSE(c->Enabled());
    }
    // Three contacts, three sounds: cracks, then the shatter.
    EXPECT_EQ(stone->m_ObjectSound->PlayCount(), 3);
    // The clip is the last one set, so it shows that the final contact chose the shatter sound
    // instead of another crack.
    EXPECT_EQ(stone->m_ObjectSound->Clip(), "Sounds/StoneShatter");
}

TEST_F(BreakableStoneTest, ABigStoneStepsOncePerContactEvenWithoutDamage)
{
    BreakableStone* stone = Place("BrokenStoneBig");
    ASSERT_NE(stone, nullptr);
    ASSERT_EQ(stone->m_StoneSizeType, StoneSizeType::BigSize);
    ASSERT_EQ(stone->m_StoneSprite.size(), 4u);
    // Maximum and current health are both set by hand, so the sums below don't depend on what the
    // template holds.
    stone->m_fMaxHealth = 100.0f;
    stone->m_fHealth = 100.0f;

    // 16 times 5 takes 80 of the 100 health at once, yet the stone moves just one state and one
    // sprite on. For a big stone the number of contacts decides the step, not the amount lost.
    stone->OnCollsionFunction(Body(5.0f, {16.0f, 0.0f})); // 80 damage
    EXPECT_FLOAT_EQ(stone->m_fHealth, 20.0f);
    EXPECT_EQ(stone->m_StoneType, StoneStateType::littleBrokenStone);
    EXPECT_EQ(stone->ObjectRenderer()->Sprite(), stone->m_StoneSprite[1]);
    EXPECT_EQ(stone->m_HitRender->Sprite(), stone->m_HitSprite[0]);

    // A body falling straight down does no damage to this stone, so the steps that follow come
    // from contact alone and the health stays at 20.
    Rigidbody2D* drop = Body(5.0f, {0.0f, -7.0f});
    stone->OnCollsionFunction(drop);
    EXPECT_EQ(stone->m_StoneType, StoneStateType::QuarterBrokenStone);
    EXPECT_EQ(stone->ObjectRenderer()->Sprite(), stone->m_StoneSprite[2]);
    stone->OnCollsionFunction(drop);
    EXPECT_EQ(stone->m_StoneType, StoneStateType::HafBrokenStone);
    EXPECT_EQ(stone->ObjectRenderer()->Sprite(), stone->m_StoneSprite[3]);
    EXPECT_EQ(stone->m_HitRender->Sprite(), stone->m_HitSprite[1]);
    // The fourth contact finds the stone in its last cracked state. With health left it stays
    // there, and there is no fifth sprite to move to.
    stone->OnCollsionFunction(drop);
    EXPECT_EQ(stone->m_StoneType, StoneStateType::HafBrokenStone); // the last step before shattering
    EXPECT_FLOAT_EQ(stone->m_fHealth, 20.0f);
}

TEST_F(BreakableStoneTest, AStraightDropHurtsOnlyTheRock)
{
    struct Case
    {
        const char* name;
        float damage;
    };
    // The drop has speed 7 and mass 5, so a rock that counts it loses 35. The other three ignore a
    // hit with no sideways speed.
    const Case cases[] = {{"BrokenStone", 0.0f},
                          {"BrokenLollipop", 0.0f},
                          {"BrokenPotHasBat", 0.0f},
                          {"Stage3BrokenRock", 35.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BreakableStone* stone = Place(c.name);
        ASSERT_NE(stone, nullptr);
        // Damage is measured as a difference, so the templates may start with different health. No
        // frame is stepped in this test, so the stones placed on the same spot don't disturb each
        // other.
        const float before = stone->m_fHealth;
        stone->OnCollsionFunction(Body(5.0f, {0.0f, -7.0f}));
        EXPECT_FLOAT_EQ(before - stone->m_fHealth, c.damage);
        // The overlay lights up only when health was lost: a harmless contact leaves it fully
        // clear.
        EXPECT_FLOAT_EQ(stone->m_HitRender->GetColor().a, c.damage > 0.0f ? 0.5f : 0.0f);
        // At rest, nothing hurts anything.
        stone->OnCollsionFunction(Body(5.0f, {0.0f, 0.0f}));
        EXPECT_FLOAT_EQ(before - stone->m_fHealth, c.damage);
    }
}

TEST_F(BreakableStoneTest, OnlyStonesAndRocksSoundAtEveryContact)
{
    struct Case
    {
        const char* name;
        int afterHit;
    };
    const Case cases[] = {
        {"BrokenStone", 1}, {"Stage3BrokenRock", 1}, {"BrokenLollipop", 0}, {"BrokenPotHasBat", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BreakableStone* stone = Place(c.name);
        // Sounds are counted from here, so whatever the source played earlier doesn't matter.
        const int before = stone->m_ObjectSound->PlayCount();
        // Speed 2 times mass 5 is 10 damage, a hit that is meant to leave the obstacle standing.
        // The next body brings 20 times 100, or 2000, which shatters each of them. The shatter
        // adds one sound for all four, so a stone ends at 2 and a lollipop at 1.
        stone->OnCollsionFunction(Body(5.0f, {2.0f, 0.0f}));
        EXPECT_EQ(stone->m_ObjectSound->PlayCount() - before, c.afterHit);
        stone->OnCollsionFunction(Body(100.0f, {20.0f, 0.0f}));
        EXPECT_EQ(stone->m_StoneType, StoneStateType::ShatteredStone);
        EXPECT_EQ(stone->m_ObjectSound->PlayCount() - before, c.afterHit + 1);
    }
}

TEST_F(BreakableStoneTest, ARealBallHittingSidewaysWearsAStoneDown)
{
    BreakableStone* stone = Place("BrokenStone", {0, 0, 0});
    Ball({-2.0f, 0.0f, 0.0f}, {8.0f, 0.0f});
    // The loop stops in the first frame that costs health, or after 30. The ball covers its 2
    // units in a quarter of a second at most, about 15 frames, so a miss and not a short wait is
    // what would run it out.
    for (int i = 0; i < 30 && stone->m_fHealth == stone->m_fMaxHealth; ++i)
    {
        world->scene->StepFrame();
    }
    // Speed after the bounce times the ball's mass of 5: some damage, well short of 8 × 5.
    EXPECT_LT(stone->m_fHealth, stone->m_fMaxHealth);
    EXPECT_GT(stone->m_fHealth, stone->m_fMaxHealth - 40.0f);
    EXPECT_EQ(stone->m_ObjectSound->PlayCount(), 1);
}

TEST_F(BreakableStoneTest, PuzzleBalls)
{
    // takesIt means the puzzle ball disappears on contact. It is separate from shatters because a
    // normal stone swallows the ball and still stands.
    struct Case
    {
        const char* name;
        bool shatters;
        bool takesIt;
    };
    const Case cases[] = {{"BrokenStone", false, true},
                          {"Stage3BrokenRock", true, true},
                          {"BrokenLollipop", false, false},
                          {"BrokenPotHasBat", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BreakableStone* stone = Place(c.name, {0, 0, 0});
        auto* puzzle = PlaceOnStage<PuzzleBallObject>(*world, "PuzzleBall", {-1.6f, 0.0f, 0.0f});
        // Without gravity the puzzle ball arrives level, so its hit has the sideways speed that a
        // stone needs to be hurt.
        puzzle->PhysicsBody()->SetGravityScale(0.0f);
        puzzle->PhysicsBody()->SetVelocity({6.0f, 0.0f});
        for (int i = 0; i < 30 && stone->m_fHealth == stone->m_fMaxHealth; ++i)
        {
            world->scene->StepFrame();
        }
        EXPECT_LT(stone->m_fHealth, stone->m_fMaxHealth); // damaged first, in every case
        EXPECT_EQ(stone->m_StoneType == StoneStateType::ShatteredStone, c.shatters);
        EXPECT_EQ(!puzzle->GetNode()->ActiveSelf(), c.takesIt);
        // A taken puzzle ball no longer holds the judgement back.
        EXPECT_EQ(!puzzle->bPuzzleBallHasForce(), c.takesIt);
        // Frames are stepped in each case and the next obstacle is placed on the same spot, so
        // both objects are put away first.
        stone->GetNode()->SetActive(false);
        puzzle->GetNode()->SetActive(false);
    }
}

TEST_F(BreakableStoneTest, PiecesFlyAlongTheirTable)
{
    struct Case
    {
        const char* name;
        bool sixPieces;
    };
    const Case cases[] = {{"BrokenStone", false},
                          {"Stage3BrokenRock", false},
                          {"BrokenLollipop", true},
                          {"BrokenPotHasBat", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BreakableStone* stone = Place(c.name, {0, 3, 0});
        // There are five pieces even where the six-piece table is used, so that table is read only
        // at its first five entries.
        ASSERT_EQ(stone->m_BrokenBodies.size(), 5u);
        for (Rigidbody2D* piece : stone->m_BrokenBodies)
        {
            EXPECT_FALSE(piece->GetNode()->ActiveSelf());
        }
        // With 1 health left, a hit of speed 1 times mass 5 is enough to shatter any of the four,
        // whatever maximum its template has.
        stone->m_fHealth = 1.0f;
        stone->OnCollsionFunction(Body(5.0f, {1.0f, 0.0f}));
        ASSERT_EQ(stone->m_StoneType, StoneStateType::ShatteredStone);
        world->scene->StepFrame();
        for (size_t i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(i);
            Rigidbody2D* piece = stone->m_BrokenBodies[i];
            ASSERT_TRUE(piece->GetNode()->ActiveSelf());
            const Vector2 dir = c.sixPieces
                                    ? BrokenPieceTable::Direction(BrokenPieceTable::SixPieceAngles, i)
                                    : BrokenPieceTable::Direction(BrokenPieceTable::FivePieceAngles, i);
            // A plain force for one 0.02 s step on a piece of mass 0.5. Neighbouring pieces touch as
            // they part, so the direction and the speed hold only roughly.
            const Vector2 v = piece->Velocity();
            // Force times step time divided by mass: a force of 200, for example, would give 200 ×
            // 0.02 / 0.5 = 8 units a second.
            const float speed = stone->fForce * 0.02f / 0.5f;
            EXPECT_NEAR(v.Magnitude(), speed, 0.25f * speed);
            // The sum is the dot product of two unit vectors, so it is the cosine of the angle
            // between them. Staying above cos 15° means the piece flies within 15 degrees of its
            // table direction.
            EXPECT_GT(v.Normalized().x * dir.x + v.Normalized().y * dir.y, std::cos(15.0f * Mathf::Deg2Rad));
        }
        stone->GetNode()->SetActive(false);
    }
}

TEST_F(BreakableStoneTest, APotLetsItsBatFlyItsPath)
{
    auto* pot = PlaceOnStage<BrokenPotInBat>(*world, "BrokenPotHasBat", {1, 0, 0});
    ASSERT_NE(pot, nullptr);
    ASSERT_NE(pot->m_HasMummyBat, nullptr);
    Node* bat = pot->m_HasMummyBat->GetNode();
    EXPECT_FALSE(bat->ActiveSelf());
    const std::vector<Vector3> path{{2, 3, 0}, {4, 3, 0}};
    // The path is handed over while the bat is still hidden, because the shatter below sends it
    // off at once.
    pot->OnSetHasMummyBat(path);
    // The tilt gives the later upright check something to find: a bat that simply followed the pot
    // would show 30 degrees.
    pot->GetNode()->SetEulerAngles({0, 0, 30});
    const Color whole = pot->m_InitColor;
    EXPECT_EQ(pot->ObjectRenderer()->GetColor(), whole);

    pot->m_fHealth = 1.0f;
    pot->OnCollsionFunction(Body(5.0f, {1.0f, 0.0f}));
    ASSERT_EQ(pot->m_StoneType, StoneStateType::ShatteredStone);
    const Color shattered = pot->ObjectRenderer()->GetColor();
    EXPECT_FLOAT_EQ(shattered.a, 0.0f);
    EXPECT_FLOAT_EQ(shattered.g, whole.g); // keeps its own colour
    EXPECT_TRUE(bat->ActiveSelf());
    EXPECT_NEAR(bat->EulerAngles().z, 0.0f, 1e-3f); // upright in a tilted pot
    // The bat starts exactly at the first path point (2, 3), not at the pot's own place (1, 0).
    EXPECT_EQ(bat->Position(), path[0]);
    // 150 frames are 2.5 s. Halfway between x = 2 and x = 4 is 3, and the bend lifts the bat half
    // a unit above the straight line at y = 3.
    Steps(150); // half of its five-second leg, on a curve bent up towards its control point
    EXPECT_NEAR(bat->Position().x, 3.0f, 0.05f);
    EXPECT_NEAR(bat->Position().y, 3.5f, 0.05f);
    // Flying must not use up or change the list of points it was given.
    EXPECT_EQ(pot->m_HasMummyBat->m_MovingPointList, path);
}

TEST_F(BreakableStoneTest, EachComesBackWholeFromThePool)
{
    for (int theme : {0, 1})
    {
        world->LoadTheme(theme);
        for (const char* name :
             {"BrokenStone", "BrokenStoneBig", "BrokenLollipop", "BrokenPotHasBat", "Stage3BrokenRock"})
        {
            if (theme == 1 &&
                (std::string(name) == "BrokenPotHasBat" || std::string(name) == "Stage3BrokenRock"))
            {
                continue; // jungle only
            }
            SCOPED_TRACE(std::to_string(theme) + " " + name);
            BreakableStone* stone = Place(name, {2, 1, 0});
            ASSERT_NE(stone, nullptr);
            // Takes the idle copies out of the pool and leaves them inactive, so that the stone
            // pooled below is the one the next placement returns.
            while (world->pool->IdleCount(name) > 0)
            {
                Place(name, {-20, -20, 0})->GetNode()->SetActive(false);
            }
            std::vector<Vector3> placed;
            for (Rigidbody2D* body : stone->m_BrokenBodies)
            {
                placed.push_back(body->GetNode()->LocalPosition());
            }
            // The colour is read from the stone instead of assumed to be plain white, since a
            // template may carry its own.
            const Color whole = stone->ObjectRenderer()->GetColor();
            stone->m_fHealth = 1.0f;
            stone->OnCollsionFunction(Body(5.0f, {3.0f, 0.0f}));
            ASSERT_EQ(stone->m_StoneType, StoneStateType::ShatteredStone);
            Steps(20);
            // Proves that the pieces really moved, so finding them back in place later means they
            // were reset.
            ASSERT_NE(stone->m_BrokenBodies[0]->GetNode()->LocalPosition(), placed[0]);

            world->pool->PoolObject(stone);
            // Somewhere else next time.
            ASSERT_EQ(Place(name, {-3, 2, 0}), stone);
            EXPECT_EQ(stone->m_StoneType, StoneStateType::A_Good_Stone);
            EXPECT_FLOAT_EQ(stone->m_fHealth, stone->m_fMaxHealth);
            EXPECT_EQ(stone->ObjectRenderer()->Sprite(), stone->m_StoneSprite[0]);
            EXPECT_EQ(stone->ObjectRenderer()->GetColor(), whole);
            EXPECT_FLOAT_EQ(stone->m_HitRender->GetColor().a, 0.0f);
            // This looks at colliders of every type on the node, not just the capsules that the
            // shatter test checks.
            for (Collider2D* c : stone->GetNode()->GetComponents<Collider2D>())
            {
                EXPECT_TRUE(c->Enabled());
            }
            for (size_t i = 0; i < stone->m_BrokenBodies.size(); ++i)
            {
                Node* piece = stone->m_BrokenBodies[i]->GetNode();
                EXPECT_FALSE(piece->ActiveSelf());
                // Local positions are compared because the stone now stands at (-3, 2) instead of
                // (2, 1). The small tolerance allows for rounding.
                EXPECT_NEAR(piece->LocalPosition().x, placed[i].x, 1e-4f);
                EXPECT_NEAR(piece->LocalPosition().y, placed[i].y, 1e-4f);
                EXPECT_EQ(piece->LocalEulerAngles(), Vector3{});
            }
            if (auto* pot = dynamic_cast<BrokenPotInBat*>(stone))
            {
                EXPECT_FALSE(pot->m_HasMummyBat->GetNode()->ActiveSelf());
                EXPECT_EQ(pot->m_HasMummyBat->GetNode()->LocalPosition(), Vector3{});
            }
            // And it breaks again the same way.
            stone->m_fHealth = 1.0f;
            stone->OnCollsionFunction(Body(5.0f, {3.0f, 0.0f}));
            EXPECT_EQ(stone->m_StoneType, StoneStateType::ShatteredStone);
            // Pooling the broken stone again clears the stage of it before the next template is
            // placed on the same spot.
            world->pool->PoolObject(stone);
        }
    }
}

TEST_F(BreakableStoneTest, TheRockLogsEachContactsVelocity)
{
    BreakableStone* rock = Place("Stage3BrokenRock", {0, 0, 0});
    Ball({-2.0f, 0.0f, 0.0f}, {8.0f, 0.0f});
    for (int i = 0; i < 30 && rock->m_fHealth == rock->m_fMaxHealth; ++i)
    {
        world->scene->StepFrame();
    }
    // The contact has to have happened before the log is worth searching, so the test stops here
    // if the ball never hurt the rock.
    ASSERT_LT(rock->m_fHealth, rock->m_fMaxHealth);
    bool logged = false;
    for (const std::string& line : Debug::Captured())
    {
        logged = logged || line.starts_with("(");
    }
    EXPECT_TRUE(logged);
}
} // namespace
