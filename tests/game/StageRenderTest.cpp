// What a person sees of stage 0-0, drawn offscreen at both screen shapes.

#include "camera/CameraManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlApp.h"
#include "game/GameBoot.h"
#include "world/ObjectfindManager.h"

#include <gtest/gtest.h>

namespace
{
struct Shape
{
    int width;
    int height;
};

class StageRenderTest : public ::testing::TestWithParam<Shape>
{
};

// Wood of the barrel: a warm brown, red over green over blue.
bool IsWood(Color c)
{
    return c.r > 0.35f && c.r < 0.85f && c.r > c.g + 0.08f && c.g > c.b && c.b < 0.35f;
}

TEST_P(StageRenderTest, BackgroundLauncherAndBarrelAreWhereTheStageSays)
{
    const Shape shape = GetParam();
    Resources::SetRoot({});
    Scene scene;
    SdlApp app;
    AppOptions options;
    options.width = shape.width;
    options.height = shape.height;
    options.offscreen = true;
    ASSERT_TRUE(app.Open(options));
    scene.SetHooks(&app);
    std::string error;
    ASSERT_NE(GameBoot::LoadMainScene(scene, error), nullptr) << error;
    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
    scene.StepFrames(5);
    // The stage's framing without the show-map pan, which starts on a close-up.
    CameraManager::instance->OnStopCamera();
    scene.StepFrame();

    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 7.2f); // the full stage height shows on both shapes

    // The background covers the screen: the sky at the top, beside the stage label in the middle, is
    // its pale morning blue (the gradient warms to yellow towards the hills).
    const Color sky = app.PixelAt(shape.width * 62 / 100, shape.height - 40);
    EXPECT_GT(sky.r, 0.65f);
    EXPECT_LT(sky.r, 0.85f);
    EXPECT_GT(sky.g, 0.8f);
    EXPECT_GT(sky.b, 0.9f);

    auto* goals = ObjectfindManager::instance->OnGetBrokeObjects();
    ASSERT_EQ(goals->size(), 1u);
    const Vector2 barrel = cam->WorldToScreenPoint((*goals)[0]->GetNode()->Position().XY());
    EXPECT_TRUE(IsWood(app.PixelAt(static_cast<int>(barrel.x), static_cast<int>(barrel.y))))
        << "barrel at " << barrel.x << ", " << barrel.y;

    auto* cannons = ObjectfindManager::instance->OnGetCannonObjects();
    ASSERT_EQ(cannons->size(), 1u);
    const Vector2 launcher = cam->WorldToScreenPoint((*cannons)[0]->GetNode()->Position().XY());
    const Color base =
        app.PixelAt(static_cast<int>(launcher.x), static_cast<int>(launcher.y + 0.1f * shape.height / 14.4f));
    // The launcher's base is the green of the normal skin, not the brown earth behind it.
    EXPECT_GT(base.g, base.r) << "launcher at " << launcher.x << ", " << launcher.y;
    scene.SetHooks(nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothShapes, StageRenderTest,
                         ::testing::Values(Shape{1920, 1080}, Shape{2960, 1440}));
} // namespace
