// The out-of-bounds bar on its real template: a registered ball falling into it ends its flight;
// anything else passes through.

#include "../world/PlaceOnStage.h"
#include "../world/WorldFixture.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "launch/BallManager.h"
#include "launch/PuzzleBallObject.h"
#include "launch/lBallMoveManager.h"
#include "launch/lBallStateManager.h"

namespace
{
struct FlightEnds
{
    int count = 0;
    void OnEnd() { ++count; }
};

class OutLineBarTest : public WorldFixture
{
  protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        PlaceOnStage<StaticObject>(*world, "OutLine", {0, -8, 0});
    }

    // A ball readied and launched (straight down, no launcher to push it) as the launch input does.
    BallManager* FlyingBall(Vector3 at)
    {
        auto* ball = PlaceOnStage<BallManager>(*world, "NormalBall", at);
        ball->GetNode()->SetActive(true);
        ball->BallStateManager()->EndBallFlying().Add(&ends, &FlightEnds::OnEnd);
        ball->lBallMove()->OnPushForce(0.0f, 270.0f);
        return ball;
    }

    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            world->scene->StepFrame();
        }
    }

    FlightEnds ends;
};

TEST_F(OutLineBarTest, ABallFallingIntoItEndsItsFlight)
{
    BallManager* ball = FlyingBall({2, -6, 0});
    ASSERT_EQ(ball->BallStateManager()->ballState(), BallState::BallFlying);
    Steps(60);
    EXPECT_EQ(ends.count, 1);
    EXPECT_EQ(ball->BallStateManager()->ballState(), BallState::BallEnd);
    EXPECT_FALSE(ball->GetNode()->ActiveSelf());
}

TEST_F(OutLineBarTest, PuzzleBallsAndUnregisteredBallsPassThrough)
{
    PuzzleBallObject* puzzle = PlaceOnStage<PuzzleBallObject>(*world, "PuzzleBall", {-2, -6, 0});

    Node* stray = world->scene->CreateNode("StrayBall", world->stageRoot);
    stray->SetTag("Ball");
    stray->SetPosition({4, -6, 0});
    stray->AddComponent<Rigidbody2D>();
    stray->AddComponent<CircleCollider2D>()->SetRadius(0.3f);

    Steps(60);
    EXPECT_LT(puzzle->GetNode()->Position().y, -8.5f); // fell on through
    EXPECT_TRUE(puzzle->GetNode()->ActiveSelf());
    EXPECT_EQ(Debug::Captured(), std::vector<std::string>{"OutLineBar: StrayBall is no registered ball"});
}
} // namespace
