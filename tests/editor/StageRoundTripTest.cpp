// Stage texts into the editor and out again: shipped stages come back as the game reads them, moved pieces
// are written where they were put, a saved stage reopens, and what the editor writes plays in the
// game as the shipped text does.

#include "EditorSceneFixture.h"
#include "app/AutomationRunner.h"
#include "data/MapData.h"
#include "data/TempFolder.h"
#include "editor/EditorStagePanel.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

#include <filesystem>

namespace
{
std::string Shipped(int theme, int stage)
{
    const std::string t = std::to_string(theme);
    return Resources::LoadText("Data/Stage" + t + "/StageData" + t + "-" + std::to_string(stage))
        .value_or("");
}

// Every field the game reads, entry by entry.
void ExpectSameStage(const MapData& a, const MapData& b, const std::string& what)
{
    EXPECT_EQ(a.iStageLevel, b.iStageLevel) << what;
    EXPECT_EQ(a.iInStageLevel, b.iInStageLevel) << what;
    EXPECT_EQ(a.CameraSize(), b.CameraSize()) << what;
    EXPECT_EQ(a.strMapTextureName, b.strMapTextureName) << what;
    EXPECT_EQ(a.iBallCount, b.iBallCount) << what;
    ASSERT_EQ(a.m_ObjectParentList.size(), b.m_ObjectParentList.size()) << what;
    for (size_t i = 0; i < a.m_ObjectParentList.size(); ++i)
    {
        const JsonObjectParent& x = a.m_ObjectParentList[i];
        const JsonObjectParent& y = b.m_ObjectParentList[i];
        const std::string at = what + " entry " + std::to_string(i);
        EXPECT_EQ(x.ObjectPos(), y.ObjectPos()) << at;
        EXPECT_EQ(x.fRot, y.fRot) << at;
        EXPECT_EQ(x.strName, y.strName) << at;
        EXPECT_EQ(x.m_eObjectType, y.m_eObjectType) << at;
        EXPECT_EQ(x.m_MovingPoints, y.m_MovingPoints) << at;
        EXPECT_EQ(x.m_bHasParent, y.m_bHasParent) << at;
        EXPECT_EQ(x.m_bHasVariable, y.m_bHasVariable) << at;
        EXPECT_EQ(x.m_HasVariableList, y.m_HasVariableList) << at;
    }
}

TEST_F(EditorSceneTest, ShippedStagesComeBackUnchanged)
{
    EditorStagePanel* panel = EditorStagePanel::Current();
    ASSERT_NE(panel, nullptr);
    // A normal stage of each theme, a tall one, one with a moving floor and riders, one with bats.
    for (const auto& [theme, stage] : {std::pair{0, 0}, {0, 3}, {0, 4}, {1, 10}, {2, 5}, {2, 20}})
    {
        std::string error;
        ASSERT_TRUE(panel->OpenStage(theme, stage, false, error)) << error;
        scene.StepFrames(2);
        const std::string what = std::to_string(theme) + "-" + std::to_string(stage);
        const std::string written = panel->Layout().ToText();
        auto read = MapData::FromJsonText(written, error);
        auto shipped = MapData::FromJsonText(Shipped(theme, stage), error);
        ASSERT_NE(read, nullptr) << error;
        ASSERT_NE(shipped, nullptr);
        ExpectSameStage(*read, *shipped, what);
        // Numbers are written in their shortest form: a second round writes the same bytes.
        ASSERT_TRUE(panel->Layout().Open(scene, written, theme, stage, error)) << error;
        EXPECT_EQ(panel->Layout().ToText(), written) << what;
        for (const StageLayout::Entry& e : panel->Layout().m_Entries)
        {
            EXPECT_TRUE(static_cast<bool>(e.copy)) << theme << "-" << stage << " " << e.record.ObjectName();
        }
    }
}

TEST_F(EditorSceneTest, DraggedPiecesAreSavedWhereTheyWerePutAndReopen)
{
    TempFolder data;
    Storage::SetDataDir(data.Path());
    EditorStagePanel* panel = EditorStagePanel::Current();
    std::string error;
    ASSERT_TRUE(panel->OpenStage(0, 3, false, error)) << error;
    StageLayout& layout = panel->Layout();
    // Entry 4 of 0-3 is a moving floor going from (3, 0) to (3, 4), its barrel riding on it.
    ASSERT_EQ(layout.m_Entries[4].record.ObjectName(), "MovingFloor");
    scene.StepFrames(2);
    Drag({3.0f, 0.0f}, {5.0f, -1.0f});
    panel->m_BallSlider->SetValue(7.0f);

    const std::string saved = panel->Save(error);
    ASSERT_FALSE(saved.empty()) << error;
    EXPECT_EQ(std::filesystem::path(saved).parent_path(), data.Path() / "editor");
    auto map = MapData::FromJsonText(Storage::ReadFile(saved).value_or(""), error);
    ASSERT_NE(map, nullptr) << error;
    auto shipped = MapData::FromJsonText(Shipped(0, 3), error);
    EXPECT_EQ(map->iBallCount, 7);
    const JsonObjectParent& moved = map->m_ObjectParentList[4];
    EXPECT_NEAR(moved.fx, 5.0f, 0.05f);
    EXPECT_NEAR(moved.fy, -1.0f, 0.05f);
    // Its path went with it; nothing else moved.
    EXPECT_NEAR(moved.m_MovingPoints[0].x, 5.0f, 0.05f);
    EXPECT_NEAR(moved.m_MovingPoints[1].y, 3.0f, 0.05f);
    ASSERT_EQ(map->m_ObjectParentList.size(), shipped->m_ObjectParentList.size());
    for (size_t i = 0; i < map->m_ObjectParentList.size(); ++i)
    {
        if (i != 4)
        {
            EXPECT_EQ(map->m_ObjectParentList[i].ObjectPos(), shipped->m_ObjectParentList[i].ObjectPos())
                << i;
        }
    }

    // Reopened from the editor's folder, it is the same layout.
    const std::string text = layout.ToText();
    ASSERT_TRUE(panel->OpenStage(0, 0, false, error));
    ASSERT_TRUE(panel->OpenStage(0, 3, true, error)) << error;
    EXPECT_EQ(panel->Layout().ToText(), text);
    EXPECT_EQ(panel->m_BallText->Text(), "Balls: 7");

    // A text that is not a stage is refused with its name, and the layout stays.
    ASSERT_TRUE(
        Storage::WriteFileAtomic(data.Path() / "editor" / "StageData0-3.json", "{\"iBallCount\": \"x\"}"));
    EXPECT_FALSE(panel->OpenStage(0, 3, true, error));
    EXPECT_NE(error.find("StageData0-3.json"), std::string::npos) << error;
    EXPECT_EQ(panel->Layout().ToText(), text);
}

TEST_F(EditorSceneTest, ANewStageBuiltInTheEditorIsPlayable)
{
    EditorStagePanel* panel = EditorStagePanel::Current();
    panel->OnNewButton();
    StageLayout& layout = panel->Layout();
    EXPECT_TRUE(layout.m_Entries.empty());
    EXPECT_GE(layout.m_iStage, 1); // after the shipped ones
    layout.Place(scene, ObjectType::Cannon, "", {-10.5f, -5.65f});
    layout.Place(scene, ObjectType::Floor, "LongFloor", {-8.8f, -6.6f});
    layout.Place(scene, ObjectType::Floor, "LongFloor", {0.0f, -6.6f});
    layout.Place(scene, ObjectType::GoalInObject, "Beerbarrel", {0.0f, -5.55f});
    for (const StageLayout::Entry& e : layout.m_Entries)
    {
        ASSERT_TRUE(static_cast<bool>(e.copy)) << e.record.ObjectName();
    }
    std::string error;
    auto map = MapData::FromJsonText(layout.ToText(), error);
    ASSERT_NE(map, nullptr) << error;
    EXPECT_EQ(map->CheckPlayable(), "");
    EXPECT_EQ(map->m_ObjectParentList[0].m_eObjectType, ObjectType::Cannon);
}

// Outside the editor's scene: the game itself plays what the editor wrote.
TEST(StageRoundTrip, TheWrittenTextPlaysAsTheShippedOne)
{
    std::string text;
    {
        Scene scene;
        std::string error;
        ASSERT_NE(EditorBoot::LoadEditorScene(scene, error), nullptr) << error;
        ASSERT_TRUE(EditorStagePanel::Current()->OpenStage(0, 1, false, error)) << error;
        text = EditorStagePanel::Current()->Layout().ToText();
    }
    WorldPointer::TrackHover(false);
    const std::string kept = Resources::LoadText("Data/Stage0Scripts/StageData0-1").value_or("");
    std::string error;
    auto script = AutomationScript::Parse(kept, error);
    ASSERT_TRUE(script) << error;
    AutomationOptions run;
    run.theme = 0;
    run.stage = 1;
    run.script = *script;
    const nlohmann::json shipped = AutomationRunner::Run(run, error);
    run.stageText = text;
    const nlohmann::json written = AutomationRunner::Run(run, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(written["result"], "cleared");
    EXPECT_EQ(written["stars"], 3);
    EXPECT_EQ(written["frames"], shipped["frames"]);
}
} // namespace
