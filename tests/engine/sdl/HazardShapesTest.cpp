// The colour-blind-safe hazard option: marked art for every dangerous obstacle, drawn in place of
// the plain one at the same size.

#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SdlApp.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace
{
TEST(HazardShapesTest, EveryHazardHasMarkedArtOfItsOwnSize)
{
    Resources::SetRoot({});
    int found = 0;
    for (const char* theme : {"Stage0", "Stage1", "Stage2"})
    {
        for (const char* hazard :
             {"Thorn", "AngryJelly", "Spider0", "Spider1", "FlowerHunter0", "FlowerHunter1", "FlowerHunter2"})
        {
            const std::string plain = std::string("Sprites/") + theme + "/" + hazard;
            if (!Resources::FindSprite(plain))
            {
                continue;
            }
            ++found;
            SCOPED_TRACE(plain);
            auto marked = Resources::FindSprite(plain + "-marked");
            ASSERT_TRUE(marked.has_value()) << "run scripts/make-hazard-marks.py";
            // Same size, so turning the option on moves nothing.
            EXPECT_EQ(Resources::SpritePixelSize(plain), Resources::SpritePixelSize(plain + "-marked"));
        }
    }
    EXPECT_EQ(found, 16);
}

TEST(HazardShapesTest, TheOptionDrawsTheWarningSignAndOffDrawsThePlainArt)
{
    Resources::SetRoot({});
    Scene scene;
    SdlApp app;
    AppOptions options;
    options.width = 200;
    options.height = 200;
    options.offscreen = true;
    ASSERT_TRUE(app.Open(options));
    scene.SetHooks(&app);
    Node* cam = scene.CreateNode("Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(0.5f); // 200 px show one unit: the 120 x 90 jelly is 240 x 180 px
    camera->m_BackgroundColor = {0, 0, 1, 1};
    Node* jelly = scene.CreateNode("Jelly");
    jelly->SetLocalScale({0.8f, 0.8f, 1.0f}); // 192 x 144 px, all on screen
    jelly->AddComponent<SpriteRenderer>()->SetSprite("Sprites/Stage0/AngryJelly");

    // A point of the sign's white face in the picture's top right corner; the plain art has the
    // red jelly (or the sky) there, never white.
    auto white = [&]
    {
        const Color c = app.PixelAt(164, 108);
        return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
    };
    scene.StepFrame();
    EXPECT_FALSE(white());
    app.SetHazardShapes(true);
    scene.StepFrame();
    EXPECT_TRUE(white());
    app.SetHazardShapes(false);
    scene.StepFrame();
    EXPECT_FALSE(white());
    scene.SetHooks(nullptr);
}
} // namespace
