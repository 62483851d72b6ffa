// In software, a sprite or image drawn at the same size twice running is scaled once and then
// copied from the kept copy: the picture has to stay the same to the pixel, tints and fades too.

#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 160;
constexpr int kHeight = 90;

struct Case
{
    const char* name;
    const char* sprite;
    bool ui;          // a UI image instead of a world sprite
    bool clipped;     // the image inside a clipping scroll view that cuts it
    Vector3 position; // world units, or canvas pixels for the image
    float scale;      // world sprites only
    Color first;
    Color then;
};

// One offscreen window drawing one case.
class Picture
{
  public:
    Picture(const Case& c, Color color)
    {
        Resources::SetRoot({}); // the game's own art
        AppOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.offscreen = true;
        ok = app.Open(options);
        if (!ok)
        {
            return;
        }
        scene.SetHooks(&app);
        Node* cam = scene.CreateNode("Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(1.0f);
        camera->m_BackgroundColor = {0.2f, 0.3f, 0.4f, 1.0f};
        if (c.ui)
        {
            Node* canvas = scene.CreateNode("Canvas");
            canvas->AddComponent<Canvas>()->SetReferenceResolution({kWidth, kHeight});
            canvas->AddComponent<UIRect>();
            Node* parent = canvas;
            if (c.clipped)
            {
                parent = scene.CreateNode("View", canvas);
                auto* view = parent->AddComponent<UIRect>();
                view->m_vAnchorMin = view->m_vAnchorMax = view->m_vPivot = {0, 0};
                view->SetAnchoredPosition({c.position.x + 9.0f, c.position.y + 5.0f});
                view->m_vSize = {60.0f, 25.0f};
                parent->AddComponent<UIScrollView>();
            }
            Node* node = scene.CreateNode("Image", parent);
            auto* rect = node->AddComponent<UIRect>();
            rect->m_vAnchorMin = rect->m_vAnchorMax = rect->m_vPivot = {0, 0};
            rect->SetAnchoredPosition({c.position.x, c.position.y});
            rect->m_vSize = {37.3f, 41.6f};
            image = node->AddComponent<UIImage>();
            image->SetSprite(c.sprite);
        }
        else
        {
            Node* node = scene.CreateNode("Sprite");
            node->SetPosition(c.position);
            node->SetLocalScale({c.scale, c.scale, 1.0f});
            sprite = node->AddComponent<SpriteRenderer>();
            sprite->SetSprite(c.sprite);
        }
        SetColor(color);
    }
    ~Picture() { scene.SetHooks(nullptr); }

    void SetColor(Color color)
    {
        if (image != nullptr)
        {
            image->SetColor(color);
        }
        if (sprite != nullptr)
        {
            sprite->SetColor(color);
        }
    }

    std::vector<Color> Draw()
    {
        scene.StepFrame();
        std::vector<Color> pixels;
        pixels.reserve(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                pixels.push_back(app.PixelAt(x, y));
            }
        }
        return pixels;
    }

    bool ok = false;
    Scene scene;
    SdlApp app;
    SpriteRenderer* sprite = nullptr;
    UIImage* image = nullptr;
};

int Differing(const std::vector<Color>& a, const std::vector<Color>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        n += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b ? 1 : 0;
    }
    return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

TEST(PreScaleTest, KeptScaledCopiesDrawTheSamePicture)
{
    const Color white{1, 1, 1, 1};
    const Case cases[] = {
        // A background larger than the screen: the renderer scales it whole, then clips.
        {"background over the edges",
         "Map/0",
         false,
         false,
         {0.13f, -0.07f, 0},
         0.1573f,
         white,
         {1, 1, 1, 0.5f}},
        {"background tinted, then faded and tinted",
         "Map/0",
         false,
         false,
         {-0.2f, 0.05f, 0},
         0.1381f,
         {0.7f, 0.9f, 1, 1},
         {1, 0.8f, 0.8f, 0.6f}},
        {"ball inside, tinted then faded",
         "Sprites/Ball/NormalBall",
         false,
         false,
         {-0.31f, 0.12f, 0},
         1.37f,
         {1, 0.6f, 0.6f, 1},
         {0.5f, 1, 1, 0.45f}},
        {"ball cut by the left edge",
         "Sprites/Ball/NormalBall",
         false,
         false,
         {-1.72f, 0, 0},
         1.9f,
         white,
         {1, 1, 0, 1}},
        {"UI image", "Sprites/Ball/NormalBall", true, false, {41.5f, 12.2f, 0}, 1.0f, white, {0, 1, 1, 0.7f}},
        {"UI image cut by a scroll view",
         "Sprites/Ball/NormalBall",
         true,
         true,
         {41.5f, 12.2f, 0},
         1.0f,
         white,
         {1, 0.5f, 0, 0.8f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // What a window shows when it draws the case in its second colour from the start (one
        // window at a time: canvases and the main camera are found across scenes).
        std::vector<Color> fresh;
        {
            Picture other(c, c.then);
            ASSERT_TRUE(other.ok);
            fresh = other.Draw();
            EXPECT_EQ(other.app.PreScaledDraws(), 0);
        }
        Picture picture(c, c.first);
        ASSERT_TRUE(picture.ok);
        const std::vector<Color> scaledEachTime = picture.Draw();
        EXPECT_EQ(picture.app.PreScaledDraws(), 0); // asked once: drawn as always
        EXPECT_EQ(Differing(picture.Draw(), scaledEachTime), 0);
        // Asked twice: copied from now on; under a clip it is scaled as always.
        const int kept = c.clipped ? 0 : 1;
        EXPECT_EQ(picture.app.PreScaledDraws(), kept);
        EXPECT_EQ(Differing(picture.Draw(), scaledEachTime), 0);

        // A new tint and fade on the kept copy.
        picture.SetColor(c.then);
        const std::vector<Color> retinted = picture.Draw();
        EXPECT_EQ(picture.app.PreScaledDraws(), kept);
        EXPECT_NE(Differing(retinted, scaledEachTime), 0); // the tint shows
        EXPECT_EQ(Differing(retinted, fresh), 0);
    }
    Resources::SetRoot({});
}
} // namespace
