// The start-up screen holds the main scene back for five seconds.

#include "game/Loading.h"

#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/ui/Canvas.h"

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
} // namespace
