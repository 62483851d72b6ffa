// The shot map: single shots over a grid, played from the start of a stage by the automation
// runner; it finds a kept script's shot, plays the editor's own text the same, and the editor marks
// where each shot ended.

#include "editor/ShotMap.h"

#include "EditorSceneFixture.h"
#include "data/MapData.h"
#include "editor/EditorShotMapPanel.h"
#include "editor/StageTextWriter.h"
#include "engine/Resources.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <algorithm>

namespace
{
TEST(ShotMap, FindsTheKeptScriptsShotAndEndsAtItsBarrel)
{
    // Stage 0-1 is kept as one shot: "shoot 63 0.85". A 3 x 3 grid around it.
    ASSERT_NE(Resources::LoadText("Data/Stage0Scripts/StageData0-1").value_or("").find("shoot 63 0.85"),
              std::string::npos);
    ShotMap::Grid grid;
    grid.angleFrom = 60;
    grid.angleTo = 66;
    grid.angleStep = 3;
    grid.powerFrom = 0.80f;
    grid.powerTo = 0.90f;
    grid.powerStep = 0.05f;
    ASSERT_EQ(grid.Shots().size(), 9U);
    int heard = 0;
    const std::vector<ShotMap::Cell> cells =
        ShotMap::Run(0, 1, "", grid, [&](const ShotMap::Cell&) { ++heard; });
    ASSERT_EQ(cells.size(), 9U);
    EXPECT_EQ(heard, 9);
    const auto kept =
        std::find_if(cells.begin(), cells.end(),
                     [](const ShotMap::Cell& c) { return c.angle == 63.0f && c.power == 0.85f; });
    ASSERT_NE(kept, cells.end());
    EXPECT_TRUE(kept->played);
    EXPECT_TRUE(kept->cleared);
    EXPECT_EQ(kept->stars, 3);
    EXPECT_EQ(kept->targetsLeft, 0);
    ASSERT_TRUE(kept->ended);
    // Its flight ended at the stage's one barrel.
    std::string error;
    auto map = MapData::FromJsonText(Resources::LoadText("Data/Stage0/StageData0-1").value_or(""), error);
    ASSERT_NE(map, nullptr);
    Vector2 barrel;
    for (const JsonObjectParent& e : map->m_ObjectParentList)
    {
        if (e.m_eObjectType == ObjectType::GoalInObject)
        {
            barrel = e.ObjectPos();
        }
    }
    EXPECT_LT((kept->end - barrel).Magnitude(), 2.0f);

    // A flat shot along the ground clears nothing, and the line form carries a cell both ways.
    const ShotMap::Cell low = ShotMap::PlayShot(0, 1, "", 0.0f, 0.3f);
    EXPECT_TRUE(low.played);
    EXPECT_FALSE(low.cleared);
    ShotMap::Cell back;
    ASSERT_TRUE(ShotMap::FromLine(ShotMap::ToLine(*kept), back));
    EXPECT_EQ(back.angle, 63.0f);
    EXPECT_FLOAT_EQ(back.power, 0.85f);
    EXPECT_TRUE(back.cleared);
    EXPECT_EQ(back.stars, 3);
    EXPECT_NEAR(back.end.x, kept->end.x, 1e-3f);
    EXPECT_FALSE(ShotMap::FromLine("shot 63", back));
}

TEST(ShotMap, PlaysAGivenStageTextInsteadOfTheShippedOne)
{
    // Stage 0-1 with its barrel moved behind the launcher: the kept shot plays and misses it.
    std::string error;
    auto map = MapData::FromJsonText(Resources::LoadText("Data/Stage0/StageData0-1").value_or(""), error);
    ASSERT_NE(map, nullptr);
    for (JsonObjectParent& e : map->m_ObjectParentList)
    {
        if (e.m_eObjectType == ObjectType::GoalInObject)
        {
            e.SetObjectPos({-12.0f, -5.5f});
        }
    }
    const ShotMap::Cell shipped = ShotMap::PlayShot(0, 1, "", 63.0f, 0.85f);
    const ShotMap::Cell changed = ShotMap::PlayShot(0, 1, StageTextWriter::Write(*map), 63.0f, 0.85f);
    EXPECT_TRUE(shipped.cleared);
    EXPECT_TRUE(changed.played);
    EXPECT_FALSE(changed.cleared);
    EXPECT_EQ(changed.targetsLeft, 1);
}

TEST_F(EditorSceneTest, ShotMapPanelMarksWhereShotsEnded)
{
    auto* panel = Part<EditorShotMapPanel>("Canvas/Tools/Menus/ShotMap");
    ASSERT_NE(panel, nullptr);
    Part<UIDropdown>("Canvas/Tools/MenuDropdown")->SetValue(3);
    scene.StepFrame();
    ShotMap::Cell three;
    three.angle = 45.0f;
    three.power = 0.8f;
    three.played = three.cleared = three.ended = true;
    three.stars = 3;
    three.end = {2.0f, -3.0f};
    ShotMap::Cell miss = three;
    miss.cleared = false;
    miss.stars = 0;
    miss.end = {-4.0f, 1.0f};
    miss.targetsLeft = 2;
    ShotMap::Cell some = miss; // broke one of two
    some.targetsLeft = 1;
    some.end = {0.0f, 0.0f};
    ShotMap::Cell lost = miss; // no ball flew: nothing to mark
    lost.ended = false;
    panel->ShowCells({three, miss, some, lost});
    scene.StepFrame();
    ASSERT_EQ(panel->m_MarkerLayer->ChildCount(), 3U);
    // Each mark lies over its world point, and the colours tell a clear from a miss.
    Node* first = panel->m_MarkerLayer->Child(0);
    const Vector2 screen = first->GetComponent<UIRect>()->ScreenRect().Center();
    EXPECT_LT((screen - ScreenOf({2.0f, -3.0f})).Magnitude(), 1.0f);
    EXPECT_GT(first->GetComponent<UIImage>()->GetColor().g, 0.5f);
    const Color missed = panel->m_MarkerLayer->Child(1)->GetComponent<UIImage>()->GetColor();
    const Color partly = panel->m_MarkerLayer->Child(2)->GetComponent<UIImage>()->GetColor();
    EXPECT_LT(missed.g, 0.5f);
    EXPECT_GT(partly.g, missed.g);
    EXPECT_LT(partly.g, 0.8f);
    const std::string& status = panel->m_StatusText->Text();
    EXPECT_NE(status.find("4 of 4 shots played"), std::string::npos) << status;
    EXPECT_NE(status.find("1 clear (1 with three stars)"), std::string::npos) << status;
    EXPECT_NE(status.find("45 deg 0.80"), std::string::npos) << status;
    // Leaving the panel takes the marks away.
    Part<UIDropdown>("Canvas/Tools/MenuDropdown")->SetValue(1);
    scene.StepFrame();
    EXPECT_EQ(panel->m_MarkerLayer->ChildCount(), 0U);
}
} // namespace
