// Screen-shape classes and the canvases' reference resolution.

#include "camera/ResolutionManager.h"

#include "data/StaticData.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace
{
// The ratio is width over height. 1920 by 1080 gives about 1.7778, strictly between the two
// rejected edges 1.77 and 1.78; 2960 by 1440 gives about 2.056, between the rejected 2.0 and 2.1.
TEST(ResolutionManager, ClassesByRatioWithExclusiveBounds)
{
    struct Case
    {
        float w;
        float h;
        std::optional<ResolutionRatioType> expected;
    };
    const Case cases[] = {
        {1920, 1080, ResolutionRatioType::HDResolution},
        {2560, 1440, ResolutionRatioType::HDResolution},
        {2960, 1440, ResolutionRatioType::Note8Resolution},
        {2400, 1080, std::nullopt},
        {2048, 1536, std::nullopt},
        {1770, 1000, std::nullopt}, // exactly 1.77
        {1780, 1000, std::nullopt}, // exactly 1.78
        {2000, 1000, std::nullopt},
        {2100, 1000, std::nullopt},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ResolutionManager::Classify(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

TEST(ResolutionManager, WritesTheScreenAndSetsCanvasesAtCreation)
{
    struct Case
    {
        int w;
        int h;
        Vector2 reference;
    };
    // The first two references belong to a matched class. 2048 by 1536 is about 1.33 and matches
    // none, so the canvas must end at 1000 by 500, the size given to both the canvas and the
    // manager.
    const Case cases[] = {{1920, 1080, {2560, 1440}}, {2960, 1440, {2960, 1440}}, {2048, 1536, {1000, 500}}};
    for (const Case& c : cases)
    {
        Screen::SetSize(c.w, c.h);
        Scene scene;
        Node* ui = scene.CreateNode("Canvas");
        auto* canvas = ui->AddComponent<Canvas>();
        canvas->SetReferenceResolution({1000, 500}); // as authored
        Node* holder = scene.CreateNode("Resolution");
        // Kept inactive while the manager is added and filled in, because switching the node on is
        // the only trigger here and both fields must be set by then.
        holder->SetActive(false);
        auto* manager = holder->AddComponent<ResolutionManager>();
        manager->vResolutionSize = {1000, 500};
        manager->m_CanvasScaler = {canvas};
        holder->SetActive(true);
        EXPECT_EQ(StaticData::Screen, (Vector2{static_cast<float>(c.w), static_cast<float>(c.h)}));
        EXPECT_EQ(canvas->ReferenceResolution(), c.reference) << c.w;
    }
    // Both values are static and outlive this test, so later tests must not inherit the last
    // case's size.
    Screen::SetSize(1280, 720);
    StaticData::Screen = {2560, 1440};
}
} // namespace
