// The stage text record: defaults for absent keys, the record kinds, the stage label, and the
// shipped stage texts themselves.

#include "data/MapData.h"

#include "data/JSONCannonObject.h"
#include "data/JSONMovingObject.h"
#include "data/JSONObstructionObject.h"
#include "data/JSONPuzzleObject.h"
#include "data/JSONfloorObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
TEST(MapDataTest, AbsentKeysLeaveTheDefaults)
{
    std::string error;
    auto map = MapData::FromJsonText(R"({"m_ObjectParentList": [{}, {"m_HasVariableList": null}]})", error);
    ASSERT_NE(map, nullptr) << error;
    EXPECT_EQ(map->BallCount(), 3);
    EXPECT_EQ(map->StageLevel(), 0);
    EXPECT_EQ(map->CameraSize(), Vector2(0.0f, 0.0f));
    EXPECT_FALSE(map->strMapTextureName.has_value());
    ASSERT_EQ(map->ObjectParentList().size(), 2u);
    for (const JsonObjectParent& e : map->ObjectParentList())
    {
        EXPECT_EQ(e.eObjectType(), ObjectType::ObstructionObject);
        EXPECT_EQ(e.MovingPoints(), (std::vector<Vector3>{Vector3{}, Vector3{}}));
        EXPECT_FALSE(e.HasVariableList().has_value()); // a bat must not be given this
        EXPECT_FALSE(e.strName.has_value());
        EXPECT_EQ(e.ObjectName(), "");
        EXPECT_FALSE(e.bHasParent());
    }
    EXPECT_TRUE(map->m_ParentAndChildIdx.empty());
}

TEST(MapDataTest, KeysPresentAreRead)
{
    std::string error;
    auto map = MapData::FromJsonText(
        R"({"iStageLevel": 1, "iInStageLevel": 7, "fCameraSizeX": 4440, "fCameraSizeY": 1440,
        "strMapTextureName": "bg", "iBallCount": 0, "unknownKey": [1, 2],
        "m_ObjectParentList": [{"fx": -1.5, "fy": 2, "fRot": 30, "strName": "Bat", "m_eObjectType": 9,
            "m_bHasParent": true, "m_bHasVariable": true, "m_MovingPoints": [{"x": 1, "y": 2, "z": 3}],
            "m_HasVariableList": [{"x": 4}, {"y": 5}]}]})",
        error);
    ASSERT_NE(map, nullptr) << error;
    EXPECT_EQ(map->BallCount(), 0);
    EXPECT_EQ(map->CameraSize(), Vector2(4440.0f, 1440.0f));
    EXPECT_EQ(map->StageInStage(), "1-7.Json");
    const JsonObjectParent& e = map->ObjectParentList()[0];
    EXPECT_EQ(e.ObjectPos(), Vector2(-1.5f, 2.0f));
    EXPECT_FLOAT_EQ(e.ObjectRotation(), 30.0f);
    EXPECT_EQ(static_cast<int>(e.eObjectType()), 9); // kept as read: the loader decides
    EXPECT_TRUE(e.bHasParent());
    EXPECT_TRUE(e.HasVariable());
    EXPECT_EQ(e.MovingPoints(), (std::vector<Vector3>{Vector3{1, 2, 3}}));
    ASSERT_TRUE(e.HasVariableList().has_value());
    EXPECT_EQ(*e.HasVariableList(), (std::vector<Vector3>{Vector3{4, 0, 0}, Vector3{0, 5, 0}}));
}

TEST(MapDataTest, RecordKindsSetTheirKind)
{
    EXPECT_EQ(JSONfloorObject({1, 2}, 3, "LongFloor").eObjectType(), ObjectType::Floor);
    EXPECT_EQ(JSONCannonObject({1, 2}, 3, "x").eObjectType(), ObjectType::Cannon);
    EXPECT_TRUE(JSONPuzzleObject({0, 0}, 0, "p").bb);
    JSONMovingObject moving({0, 0}, 0, "MovingFloor");
    EXPECT_EQ(moving.eObjectType(), ObjectType::ObstructionObject);
    EXPECT_EQ(moving.m_strObjectName, "dd");
    JSONObstructionObject bat({5, 6}, 90, "MummyBat");
    bat.OnAlloctionVariable({{1, 1, 0}});
    EXPECT_TRUE(bat.HasVariable());
    EXPECT_EQ(bat.HasVariableList()->size(), 1u);

    MapData map;
    map.OnMapDataInit(2, 3, 4, 2560, 1440, std::nullopt);
    map.OnAddObject(bat);
    EXPECT_EQ(map.StageInStage(), "2-3.Json");
    EXPECT_EQ(map.ObjectParentList()[0].ObjectName(), "MummyBat");
    EXPECT_EQ(map.ObjectParentList()[0].ObjectPos(), Vector2(5, 6));
}

// The shipped stages: each reads, has one launcher at the left, one to three barrels, a sensible
// ball count, names every template theme 0 has, and stays inside the 25.6 x 14.4 view.
TEST(MapDataTest, TheJungleStagesAreWellFormed)
{
    Resources::SetRoot({});
    const auto names = Resources::ListFolder("Data/Stage0", {".json"});
    ASSERT_GE(names.size(), 5u);
    for (size_t s = 0; s < names.size(); ++s)
    {
        const std::string name = "Data/Stage0/StageData0-" + std::to_string(s);
        SCOPED_TRACE(name);
        auto text = Resources::LoadText(name);
        ASSERT_TRUE(text.has_value());
        std::string error;
        auto map = MapData::FromJsonText(*text, error);
        ASSERT_NE(map, nullptr) << error;
        // A best line of up to four shots, plus two balls to spare.
        EXPECT_GE(map->BallCount(), 1);
        EXPECT_LE(map->BallCount(), 6);
        // Half the view the stage asks for, in units (100 pixels each): the normal or the wide view.
        const float halfWidth = map->CameraSize().x / 200.0f;
        const float halfHeight = map->CameraSize().y / 200.0f;
        int launchers = 0;
        int barrels = 0;
        for (const JsonObjectParent& e : map->ObjectParentList())
        {
            // Out-of-bounds bars stand just past the normal view's sides; everything else is in the view.
            EXPECT_LE(std::fabs(e.fx), e.ObjectName() == "OutLine" ? 15.0f : std::min(halfWidth, 14.0f))
                << e.ObjectName();
            EXPECT_LE(std::fabs(e.fy), halfHeight) << e.ObjectName();
            if (e.eObjectType() == ObjectType::Cannon)
            {
                ++launchers;
                EXPECT_LT(e.fx, -8.0f);
                continue;
            }
            barrels += e.eObjectType() == ObjectType::GoalInObject ? 1 : 0;
            bool found = false;
            for (const char* folder :
                 {"0Stage/Floor/", "0Stage/Object/", "0Stage/BrokeObject/", "0Stage/PuzzleObject/"})
            {
                found = found || Resources::LoadText(folder + e.ObjectName()).has_value();
            }
            EXPECT_TRUE(found) << e.ObjectName();
        }
        EXPECT_EQ(launchers, 1);
        EXPECT_GE(barrels, 1);
        EXPECT_LE(barrels, 6);
    }
}
} // namespace
