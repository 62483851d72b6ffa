// The puzzle ball on its real template: when its watch starts, when it counts as stopped, and that
// the stage is judged only once every puzzle ball lies still.

#include "launch/PuzzleBallObject.h"

#include "../game/JudgementProbe.h"
#include "../world/PlaceOnStage.h"
#include "../world/WorldFixture.h"
#include "engine/Rigidbody2D.h"
#include "launch/BallManager.h"

namespace
{
// The probe is attached to the world's success manager, and its asked count is how the tests see
// that a ball reported itself stopped and a judgement was requested. The tests read it beside the
// ball's own force flag and its running watch.
class PuzzleBallObjectTest : public WorldFixture
{
  protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        probe.Attach(*world->success);
    }

    // A floating ball has no gravity, so a velocity set by a test is not changed by falling and
    // can be compared with the limit exactly.
    PuzzleBallObject* Puzzle(Vector3 at, bool floating = false)
    {
        auto* puzzle = PlaceOnStage<PuzzleBallObject>(*world, "PuzzleBall", at);
        if (floating)
        {
            puzzle->PhysicsBody()->SetGravityScale(0.0f);
        }
        return puzzle;
    }

    // The watch is a routine looked up by its name, so this text must match the one held in the
    // ball's IsPuzzleball field.
    bool Watched(const PuzzleBallObject* puzzle) const
    {
        return puzzle->IsRoutineRunning("IsPuzzleBallStopping");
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

TEST_F(PuzzleBallObjectTest, TheTemplateIsAHeavyPuzzleBall)
{
    PuzzleBallObject* puzzle = Puzzle({0, 0, 0});
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->objectType(), ObjectType::PuzzleObject);
    EXPECT_GT(puzzle->PhysicsBody()->Mass(), 5.0f); // the player's balls weigh 5
    // This pins the routine name that Watched relies on; with another name those checks would
    // report no watch at all.
    EXPECT_EQ(puzzle->IsPuzzleball, "IsPuzzleBallStopping");
    EXPECT_FLOAT_EQ(puzzle->fCheckVelocity, 0.125f);
}

TEST_F(PuzzleBallObjectTest, ContactsStartTheWatchOnlyOnceNoPlayersBallIsLeft)
{
    PlaceOnStage<StaticObject>(*world, "LongFloor", {0, -3, 0});
    // The player's ball is placed far to the side, where it takes no part in the contacts. Being
    // registered is enough to hold the watch back.
    BallManager* ball = PlaceOnStage<BallManager>(*world, "NormalBall", {-9, -4, 0});
    PuzzleBallObject* puzzle = Puzzle({0, -1, 0});

    // A second and a half gives the puzzle ball time to touch the floor, so the missing watch
    // comes from the registered ball and not from a lack of contact.
    Steps(90); // it lands and rolls about on the floor
    EXPECT_FALSE(Watched(puzzle));
    EXPECT_TRUE(puzzle->bPuzzleBallHasForce());
    EXPECT_EQ(probe.asked, 0);

    // The last ball is gone: the next landing starts the watch, and the rest reports once.
    world->registry->OnRemoveObject(ball, ObjectType::Ball);
    // The ball already lies on the floor, so it is thrown up to make a fresh contact; removing the
    // last ball does not start the watch by itself.
    puzzle->PhysicsBody()->SetVelocity({0, 3});
    bool watched = false;
    // The wait is at most 4 s and stops at the first request. The watch is sampled after each step
    // because it has ended again by the time the loop is over.
    for (int i = 0; i < 240 && probe.asked == 0; ++i)
    {
        world->scene->StepFrame();
        watched = watched || Watched(puzzle);
    }
    EXPECT_TRUE(watched);
    EXPECT_EQ(probe.asked, 1);
    EXPECT_FALSE(puzzle->bPuzzleBallHasForce());
    EXPECT_FALSE(Watched(puzzle));
    // Half a second more at rest must bring no second request.
    Steps(30);
    EXPECT_EQ(probe.asked, 1);
}

TEST_F(PuzzleBallObjectTest, ABallSlowerThanTheLimitOnBothAxesReportsAtOnce)
{
    struct Case
    {
        Vector2 velocity;
        bool stopped;
    };
    // The limit is inclusive and applied to the size of each axis separately. At (0.125, 0.125)
    // the speed is about 0.177, above 0.125, and the ball still counts as stopped, while 0.126 on
    // one axis is enough to keep it moving.
    const Case cases[] = {
        {{0.0f, 0.0f}, true},    {{0.125f, 0.125f}, true}, {{-0.125f, -0.125f}, true},
        {{0.126f, 0.0f}, false}, {{0.0f, -0.126f}, false}, {{-0.126f, 0.125f}, false},
    };
    PuzzleBallObject* puzzle = Puzzle({0, 0, 0}, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.velocity.x << ", " << c.velocity.y);
        // Resets the force flag and drops the watch left by the row before, so the rows do not
        // depend on their order.
        puzzle->OnInitObject();
        probe.asked = 0;
        puzzle->PhysicsBody()->SetVelocity(c.velocity);
        // No frame is stepped after this call, so a slow ball must report within the call itself,
        // while a faster one is left with a running watch.
        puzzle->OnCheckIsPuzzleBallStopping();
        EXPECT_EQ(puzzle->bPuzzleBallHasForce(), !c.stopped);
        EXPECT_EQ(Watched(puzzle), !c.stopped);
        EXPECT_EQ(probe.asked, c.stopped ? 1 : 0);
    }
    // A new stage drops the watch of the last one.
    puzzle->OnInitObject();
    EXPECT_FALSE(Watched(puzzle));
    EXPECT_TRUE(puzzle->bPuzzleBallHasForce());
}

TEST_F(PuzzleBallObjectTest, AnInactiveBallOrOneTakenByAStoneHasStopped)
{
    PuzzleBallObject* hidden = Puzzle({-3, 0, 0}, true);
    hidden->GetNode()->SetActive(false);
    // A hidden ball is counted as stopped straight away; otherwise it would hold up the judgement
    // for the whole stage.
    hidden->OnCheckIsPuzzleBallStopping();
    EXPECT_FALSE(hidden->bPuzzleBallHasForce());
    EXPECT_EQ(probe.asked, 1);

    PuzzleBallObject* taken = Puzzle({3, 0, 0}, true);
    // At 4 units a second the ball is well over the limit, so its watch is running when the stone
    // takes it.
    taken->PhysicsBody()->SetVelocity({4, 0});
    taken->OnCheckIsPuzzleBallStopping();
    ASSERT_TRUE(Watched(taken));
    // Being taken must hide the ball, end its watch, clear its force and ask for the judgement.
    // The count goes from 1 to 2 because the hidden ball has already stopped.
    taken->OnCollsionBrokenStone();
    EXPECT_FALSE(taken->GetNode()->ActiveSelf());
    EXPECT_FALSE(Watched(taken));
    EXPECT_FALSE(taken->bPuzzleBallHasForce());
    EXPECT_EQ(probe.asked, 2);
}

TEST_F(PuzzleBallObjectTest, WithTwoPuzzleBallsTheJudgementWaitsForTheSecond)
{
    PuzzleBallObject* first = Puzzle({-4, 0, 0}, true);
    PuzzleBallObject* second = Puzzle({4, 0, 0}, true);
    first->PhysicsBody()->SetVelocity({1, 0});
    second->PhysicsBody()->SetVelocity({-1, 0});
    first->OnCheckIsPuzzleBallStopping();
    second->OnCheckIsPuzzleBallStopping();
    Steps(5);
    EXPECT_EQ(probe.asked, 0);

    first->PhysicsBody()->SetVelocity({0, 0});
    // Two frames let the running watch notice the new speed. The first ball clears its own flag
    // but makes no request, since the second still has force.
    Steps(2);
    EXPECT_FALSE(first->bPuzzleBallHasForce());
    EXPECT_EQ(probe.asked, 0);

    second->PhysicsBody()->SetVelocity({0, 0});
    Steps(2);
    EXPECT_FALSE(second->bPuzzleBallHasForce());
    // One request for two stopped balls: it comes from the last one to stop.
    EXPECT_EQ(probe.asked, 1);
}
} // namespace
