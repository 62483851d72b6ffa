// The start-up screen holds the main scene back for five seconds, while its flower swallows a ball.

#include "game/Loading.h"

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/ui/Canvas.h"
#include "launch/BallManager.h"
#include "launch/BallStateManager.h"
#include "obstacles/FlowerHunter.h"
#include "world/ObjectfindManager.h"

#include <gtest/gtest.h>

namespace
{
int g_awakes = 0;
class AwakeProbe : public Behaviour
{
    TS_BEHAVIOUR(AwakeProbe)
  public:
    void Awake() override { ++g_awakes; }
};
TS_REGISTER(AwakeProbe, Behaviour, [](TypeBuilder<AwakeProbe>&) {})

TEST(Loading, MainSceneActivatesAfterFiveSecondsEvenWhenLoadedAtOnce)
{
    Resources::SetRoot(TUMBLESHOT_TEST_DATA_DIR "/templates");
    Templates::ClearCache();
    g_awakes = 0;
    Screen::SetSize(2960, 1440);
    {
        Scene scene;
        Node* screen = scene.CreateNode("Loading");
        auto* canvas = screen->AddComponent<Canvas>();
        screen->SetActive(false);
        auto* loading = screen->AddComponent<Loading>();
        loading->m_CanvasScaler = canvas;
        loading->m_strSceneName = "Scenes/Probe";
        screen->SetActive(true);
        scene.StepFrame();
        EXPECT_EQ(canvas->ReferenceResolution(), (Vector2{2960, 1440}));
        EXPECT_NE(loading->LoadedScene(), nullptr);
        scene.StepFrames(298); // 299 frames: just under five seconds
        EXPECT_EQ(g_awakes, 0);
        scene.StepFrames(2);
        EXPECT_EQ(g_awakes, 1);
        scene.StepFrame();
        EXPECT_EQ(scene.FindRoot("Loading"), nullptr);
        EXPECT_NE(scene.FindRoot("Probe"), nullptr);
    }
    Screen::SetSize(1280, 720);
    Templates::ClearCache();
    Resources::SetRoot({});
}

// The real start-up screen: a ball drops into the decoration flower, which draws it in and fades it
// well before the five seconds are up; then the screen, flower and ball go, and the game's own
// registry never saw that ball.
TEST(Loading, TheStartUpFlowerSwallowsItsBallBeforeTheGameShows)
{
    Resources::SetRoot({});
    Templates::ClearCache();
    Debug::ClearCapture();
    Scene scene;
    const NodeTemplate* screen = Templates::Load("Scenes/Loading");
    ASSERT_NE(screen, nullptr);
    Node* root = scene.Instantiate(*screen);
    Node* flower = root->Find("Flower");
    Node* ballNode = root->Find("Ball");
    ASSERT_TRUE(flower != nullptr && ballNode != nullptr);
    ASSERT_NE(flower->GetComponent<FlowerDummy>(), nullptr);
    auto* ball = ballNode->GetComponent<BallManager>();
    ASSERT_NE(ball, nullptr);

    int eatenAt = -1;
    for (int frame = 0; frame < 240 && eatenAt < 0; ++frame)
    {
        scene.StepFrame();
        if (ball->BallStateManager()->ballState() == BallState::BallEated)
        {
            eatenAt = frame;
        }
    }
    ASSERT_GE(eatenAt, 0) << "the ball never reached the flower";
    scene.StepFrames(60);
    EXPECT_LT(Vector3::Distance(ballNode->Position(), flower->Position()), 0.6f);
    EXPECT_LT(ball->BallRender()->GetColor().a, 0.1f);

    scene.StepFrames(300 - eatenAt);
    EXPECT_EQ(scene.FindRoot("Loading"), nullptr);
    ASSERT_NE(ObjectfindManager::instance, nullptr);
    EXPECT_EQ(ObjectfindManager::instance->OnGetThrowingBall(), nullptr);
    for (const std::string& line : Debug::Captured())
    {
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
    }
}
} // namespace
