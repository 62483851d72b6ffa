// Drawing sprites through the main camera, headless (dummy video driver, software renderer).

#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

namespace
{
bool IsRed(Color c)
{
    return c.r > 0.8f && c.g < 0.3f && c.b < 0.2f;
}

TEST(Draw, SpritesLandWhereTheCameraPutsThemInTheirOrder)
{
    Resources::SetRoot(TUMBLESHOT_TEST_DATA_DIR);
    Scene scene;
    SdlApp app;
    AppOptions options;
    options.width = 400;
    options.height = 200;
    options.offscreen = true;
    ASSERT_TRUE(app.Open(options));
    scene.SetHooks(&app);

    Node* cam = scene.CreateNode("Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(1.0f); // 200 px high shows 2 world units: 100 px per unit
    camera->m_BackgroundColor = {0, 0, 1, 1};

    Node* square = scene.CreateNode("Square");
    square->SetPosition({1.0f, 0.0f, 0.0f}); // one unit right of the centre
    auto* sprite = square->AddComponent<SpriteRenderer>();
    sprite->SetSprite("sprites/Square");

    scene.StepFrame();
    EXPECT_EQ(app.DrawnSprites(), 1);
    EXPECT_TRUE(IsRed(app.PixelAt(300, 100)));
    EXPECT_TRUE(IsRed(app.PixelAt(255, 55)));
    EXPECT_FALSE(IsRed(app.PixelAt(200, 100)));
    EXPECT_GT(app.PixelAt(20, 20).b, 0.9f);

    // Higher order draws on top; lower order goes under.
    Node* over = scene.CreateNode("Over");
    over->SetPosition({1.0f, 0.0f, 0.0f});
    auto* overSprite = over->AddComponent<SpriteRenderer>();
    overSprite->SetSprite("sprites/Square");
    overSprite->SetColor({0, 1, 0, 1});
    overSprite->SetOrder(1);
    scene.StepFrame();
    EXPECT_LT(app.PixelAt(300, 100).r, 0.1f); // the green-tinted copy covers the red one
    overSprite->SetOrder(-1);
    scene.StepFrame();
    EXPECT_TRUE(IsRed(app.PixelAt(300, 100)));
    over->SetActive(false);

    // Half filled: only the left half shows.
    sprite->SetFillAmount(0.5f);
    scene.StepFrame();
    EXPECT_TRUE(IsRed(app.PixelAt(270, 100)));
    EXPECT_FALSE(IsRed(app.PixelAt(330, 100)));

    // An inactive node draws nothing; a tint multiplies the colour.
    sprite->SetFillAmount(1.0f);
    sprite->SetColor({0, 1, 1, 1});
    scene.StepFrame();
    EXPECT_LT(app.PixelAt(300, 100).r, 0.1f);
    square->SetActive(false);
    scene.StepFrame();
    EXPECT_EQ(app.DrawnSprites(), 0);

    // UI draws over the world: a half-filled bar in the canvas's bottom-left corner.
    Node* canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<Canvas>()->SetReferenceResolution({800, 400}); // half scale on this screen
    canvas->AddComponent<UIRect>();
    Node* bar = scene.CreateNode("Bar", canvas);
    auto* rect = bar->AddComponent<UIRect>();
    rect->m_vAnchorMin = rect->m_vAnchorMax = rect->m_vPivot = {0, 0};
    rect->m_vSize = {200, 100};
    auto* image = bar->AddComponent<UIImage>();
    image->SetColor({0, 1, 0, 1});
    image->m_bFilled = true;
    image->SetFillAmount(0.5f);
    scene.StepFrame();
    EXPECT_GT(app.PixelAt(20, 20).g, 0.9f);
    EXPECT_LT(app.PixelAt(80, 20).g, 0.1f); // past the filled half

    // A text label draws in its colour inside its rectangle.
    Node* label = scene.CreateNode("Label", canvas);
    auto* labelRect = label->AddComponent<UIRect>();
    labelRect->m_vSize = {600, 160};
    auto* text = label->AddComponent<UIText>();
    text->SetText("MMMM");
    text->m_fFontSize = 120;
    text->SetColor({1, 1, 0, 1});
    scene.StepFrame();
    int yellow = 0;
    for (int x = 60; x < 340; x += 4)
    {
        Color c = app.PixelAt(x, 100);
        yellow += (c.r > 0.8f && c.g > 0.8f && c.b < 0.3f) ? 1 : 0;
    }
    EXPECT_GT(yellow, 5);
    EXPECT_LT(app.PixelAt(20, 190).g, 0.9f); // outside the label's rectangle

    scene.SetHooks(nullptr);
    Resources::SetRoot({});
}
} // namespace
