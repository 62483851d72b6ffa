// A ball stands out from every theme's background: against whatever lies behind it, either its
// light outer ring or its dark outline differs clearly in brightness, whatever the skin.

#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SdlApp.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{
float Brightness(Color c)
{
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST(BallContrastTest, EveryBallHasARingThatStandsOutOnEveryThemeBackground)
{
    Resources::SetRoot({});
    Scene scene;
    SdlApp app;
    AppOptions options;
    options.width = 1280;
    options.height = 720;
    options.offscreen = true;
    options.audio = false;
    ASSERT_TRUE(app.Open(options));
    scene.SetHooks(&app);
    Node* cam = scene.CreateNode("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->SetOrthographicSize(7.2f); // the stage view: 50 px a unit
    auto* background = scene.CreateNode("Background")->AddComponent<SpriteRenderer>();
    background->SetSortingLayer("Background");
    Node* ballNode = scene.CreateNode("Ball");
    ballNode->SetLocalScale({3.0f, 3.0f, 1.0f}); // 96 px: the rings are several pixels wide
    auto* ball = ballNode->AddComponent<SpriteRenderer>();
    ball->SetSortingLayer("Ball");
    const auto skins = Resources::ListFolder("Sprites/Ball", {".svg"});
    ASSERT_GE(skins.size(), 11u);
    // Sky, hills and ground.
    const Vector2 spots[] = {{-9, 5}, {9, 5}, {6, 0}, {-9, -5}, {0, -5.5f}};
    for (int theme = 0; theme < 3; ++theme)
    {
        background->SetSprite("Map/" + std::to_string(theme));
        for (const std::string& skin : skins)
        {
            ball->SetSprite(skin);
            for (const Vector2 spot : spots)
            {
                ballNode->SetPosition({spot.x, spot.y, 0.0f});
                const int cx = 640 + static_cast<int>(spot.x * 50.0f);
                const int cy = 360 + static_cast<int>(spot.y * 50.0f);
                // Around the rim, 16 ways: along each, from the outline (38 px from the centre) out
                // to the outer ring's edge (47 px), some pixel must differ clearly from what lies
                // behind it without the ball. A spiky skin's spikes count with their outlines.
                constexpr int kWays = 16;
                constexpr int kInner = 38;
                constexpr int kOuter = 47;
                float behind[kWays][kOuter - kInner + 1];
                auto at = [&](int way, int radius)
                {
                    const float a = 6.2831853f * static_cast<float>(way) / kWays;
                    const float r = static_cast<float>(radius);
                    return Brightness(app.PixelAt(cx + static_cast<int>(std::lround(r * std::cos(a))),
                                                  cy + static_cast<int>(std::lround(r * std::sin(a)))));
                };
                ballNode->SetActive(false);
                scene.StepFrame();
                for (int way = 0; way < kWays; ++way)
                {
                    for (int r = kInner; r <= kOuter; ++r)
                    {
                        behind[way][r - kInner] = at(way, r);
                    }
                }
                ballNode->SetActive(true);
                scene.StepFrame();
                int standingOut = 0;
                for (int way = 0; way < kWays; ++way)
                {
                    float best = 0.0f;
                    for (int r = kInner; r <= kOuter; ++r)
                    {
                        best = std::max(best, std::fabs(at(way, r) - behind[way][r - kInner]));
                    }
                    standingOut += best > 0.35f ? 1 : 0;
                }
                EXPECT_GE(standingOut, kWays * 3 / 4)
                    << skin << " on theme " << theme << " at " << spot.x << "," << spot.y;
            }
        }
    }
    scene.SetHooks(nullptr);
}
} // namespace
