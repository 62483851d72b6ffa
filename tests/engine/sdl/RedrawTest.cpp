// The window draws a new picture only when something it shows has changed.

#include "app/AutomationRunner.h"
#include "camera/CameraManager.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/GameBoot.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
class RedrawTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Resources::SetRoot(TUMBLESHOT_TEST_DATA_DIR);
        AppOptions options;
        options.width = 200;
        options.height = 200;
        options.offscreen = true;
        options.redrawOnChange = true;
        ASSERT_TRUE(app.Open(options));
        scene.SetHooks(&app);
        Node* cam = scene.CreateNode("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->SetOrthographicSize(5.0f);
        square = scene.CreateNode("Square");
        square->AddComponent<SpriteRenderer>()->SetSprite("sprites/Square");
    }
    void TearDown() override
    {
        scene.SetHooks(nullptr);
        Resources::SetRoot({});
    }

    // Pictures presented over `frames` game frames.
    long long DrawnOver(int frames)
    {
        const long long before = app.PresentedFrames();
        scene.StepFrames(frames);
        return app.PresentedFrames() - before;
    }

    Scene scene;
    SdlApp app;
    Node* square = nullptr;
};

TEST_F(RedrawTest, AStillSceneDrawsOnceAndThenNothing)
{
    EXPECT_EQ(DrawnOver(30), 1);
    EXPECT_EQ(DrawnOver(120), 0);
    EXPECT_EQ(app.SkippedFrames(), 149);
    // Setting a value to what it already is changes nothing on screen.
    square->SetPosition(square->Position());
    square->GetComponent<SpriteRenderer>()->SetColor(square->GetComponent<SpriteRenderer>()->GetColor());
    EXPECT_EQ(DrawnOver(10), 0);
    // A window event (exposed, resized) asks for the picture again, once, through the event pump.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    EXPECT_EQ(DrawnOver(10), 1);
    app.RequestRedraw();
    EXPECT_EQ(DrawnOver(10), 1);
}

TEST_F(RedrawTest, ATweenDrawsWhileItRunsAndStopsWithIt)
{
    DrawnOver(2);
    Tween::MoveTo(square, {2.0f, 0.0f, 0.0f}, 0.5f); // 30 frames
    const long long moving = DrawnOver(30);
    EXPECT_GE(moving, 29);
    EXPECT_LE(moving, 30);
    EXPECT_EQ(DrawnOver(60), 0);
    // A colour, a turn and a scale are changes too.
    Tween::RotateTo(square, {0.0f, 0.0f, 90.0f}, 0.25f);
    EXPECT_GE(DrawnOver(20), 14);
    EXPECT_EQ(DrawnOver(20), 0);
    square->GetComponent<SpriteRenderer>()->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    EXPECT_EQ(DrawnOver(5), 1);
    square->SetLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_EQ(DrawnOver(5), 1);
}

TEST_F(RedrawTest, AFallingBodyDrawsUntilItRests)
{
    Node* floor = scene.CreateNode("Floor");
    floor->SetPosition({0.0f, -3.0f, 0.0f});
    floor->AddComponent<BoxCollider2D>()->SetSize({20, 1});
    square->SetPosition({0.0f, 2.0f, 0.0f});
    square->AddComponent<Rigidbody2D>();
    square->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    EXPECT_GE(DrawnOver(30), 25); // falling: a new picture nearly every frame
    // Box2D puts a body at rest to sleep: its pose stops changing and so does the picture.
    scene.StepFrames(600);
    EXPECT_EQ(DrawnOver(60), 0);
}

TEST_F(RedrawTest, TextAndTextScaleChangesDraw)
{
    Node* canvasNode = scene.CreateNode("Canvas");
    canvasNode->AddComponent<Canvas>();
    Node* label = scene.CreateNode("Label", canvasNode);
    label->AddComponent<UIRect>();
    auto* text = label->AddComponent<UIText>();
    text->SetText("3");
    DrawnOver(2);
    EXPECT_EQ(DrawnOver(10), 0);
    text->SetText("2");
    EXPECT_EQ(DrawnOver(10), 1);
    app.SetTextScale(1.5f);
    EXPECT_EQ(DrawnOver(10), 1);
    label->SetActive(false);
    EXPECT_EQ(DrawnOver(10), 1);
}

// The real game: once the stage-start pan is over, a stage waiting for the player's shot shows
// nothing new.
TEST(RedrawGameTest, AStageWaitingForTheShotDrawsNothing)
{
    Resources::SetRoot({});
    Scene scene;
    SdlApp app;
    AppOptions options;
    options.width = 640;
    options.height = 360;
    options.offscreen = true;
    options.redrawOnChange = true;
    ASSERT_TRUE(app.Open(options));
    scene.SetHooks(&app);
    std::string error;
    ASSERT_NE(GameBoot::LoadMainScene(scene, error), nullptr) << error;
    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
    scene.StepFrames(5);
    CameraManager::instance->OnStopCamera();
    scene.StepFrames(180); // the entrance, the ball into the launcher
    const long long before = app.PresentedFrames();
    scene.StepFrames(300);
    EXPECT_EQ(app.PresentedFrames() - before, 0);
    scene.SetHooks(nullptr);
}

// A shot: the flight, the barrel breaking and the success window's turning shine all draw.
TEST(RedrawGameTest, AShotDrawsWhileTheBallFlies)
{
    Resources::SetRoot({});
    SdlApp app;
    AppOptions appOptions;
    appOptions.width = 640;
    appOptions.height = 360;
    appOptions.offscreen = true;
    appOptions.redrawOnChange = true;
    ASSERT_TRUE(app.Open(appOptions));
    AutomationOptions options;
    std::string error;
    const auto script = AutomationScript::Parse("shoot 33 1.00\nwait 300\n", error);
    ASSERT_TRUE(script) << error;
    options.script = *script;
    options.hooks = &app;
    const nlohmann::json report = AutomationRunner::Run(options, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(report["result"], "cleared");
    const long long frames = report["frames"].get<long long>();
    EXPECT_GE(app.PresentedFrames(), frames * 3 / 4);
}
} // namespace

namespace
{
// The width in pixels of the drawn ink (dark on white) along the middle row of a 400 x 100 screen.
int InkWidth(SdlApp& app)
{
    int left = -1;
    int right = -1;
    for (int x = 0; x < 400; ++x)
    {
        if (app.PixelAt(x, 50).r < 0.5f)
        {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    return left < 0 ? 0 : right - left + 1;
}

TEST(TextScaleTest, TextGrowsWhereItFitsAndKeepsItsSizeWhereItWouldSpill)
{
    Resources::SetRoot(TUMBLESHOT_TEST_DATA_DIR);
    Scene scene;
    SdlApp app;
    AppOptions options;
    options.width = 400;
    options.height = 100;
    options.offscreen = true;
    ASSERT_TRUE(app.Open(options));
    scene.SetHooks(&app);
    Node* cam = scene.CreateNode("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->m_BackgroundColor = {1, 1, 1, 1};
    Node* canvasNode = scene.CreateNode("Canvas");
    auto* canvas = canvasNode->AddComponent<Canvas>();
    canvas->SetReferenceResolution({400.0f, 100.0f});
    Node* label = scene.CreateNode("Label", canvasNode);
    auto* rect = label->AddComponent<UIRect>();
    auto* text = label->AddComponent<UIText>();
    text->SetText("TEXT");
    text->m_fFontSize = 30.0f;
    text->m_Color = {0, 0, 0, 1};
    text->m_bWrap = false;

    rect->SetSizeDelta({380.0f, 90.0f}); // room to grow
    scene.StepFrame();
    const int normal = InkWidth(app);
    ASSERT_GT(normal, 20);
    app.SetTextScale(1.5f);
    scene.StepFrame();
    EXPECT_NEAR(InkWidth(app), normal * 1.5, normal * 0.15);

    rect->SetSizeDelta({static_cast<float>(normal) + 16.0f, 90.0f}); // as wide as the text is
    scene.StepFrame();
    EXPECT_LE(InkWidth(app), normal + 16);
    EXPECT_GE(InkWidth(app), normal - 2); // never below the authored size
    scene.SetHooks(nullptr);
    Resources::SetRoot({});
}
} // namespace
