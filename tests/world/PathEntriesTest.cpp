// Entries that hand their extra points to a bat or a pot, on a small template folder.

#include "StageText.h"
#include "WorldScene.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "obstacles/BrokenPotInBat.h"
#include "obstacles/MummyBat.h"

#include <gtest/gtest.h>

namespace
{
// Loads a stage built from JSON entries and checks that extra points reach the bat or pot they
// belong to. The helper takes an entry by value and returns it with the variable flag set and the
// points listed as x, y and z objects. The test pairs each kind with and without a path, so an
// entry without points must leave its object's list empty.
nlohmann::json WithPath(nlohmann::json e, const std::vector<Vector3>& points)
{
    nlohmann::json list = nlohmann::json::array();
    for (const Vector3& p : points)
    {
        list.push_back({{"x", p.x}, {"y", p.y}, {"z", p.z}});
    }
    e["m_bHasVariable"] = true;
    e["m_HasVariableList"] = list;
    return e;
}

TEST(PathEntriesTest, BatsAndPotsGetTheirEntrysPointsAndNothingWhenItHasNone)
{
    Debug::SetEcho(false);
    Settings::DeleteAll();
    Resources::SetRoot(TUMBLESHOT_TEST_DATA_DIR "/world");
    Templates::ClearCache();
    {
        // The world lives in an inner block, so its scene is gone before the template cache is
        // emptied and the root reset.
        WorldScene world;
        world.LoadTheme(0);
        const std::vector<Vector3> path = {{1, 2, 0}, {3, 4, 0}, {5, 2, 0}};
        using StageText::Entry;
        ASSERT_TRUE(world.loader->OnLoadStageObject(StageText::Stage(
            {WithPath(Entry(0, "MummyBat", -4, 0), path), Entry(0, "MummyBat", -2, 1),
             WithPath(Entry(0, "BrokenPotHasBat", 0, -3), path), Entry(0, "BrokenPotHasBat", 2, -3)},
            0)));
        // The list follows the order of the entries, so indexes 0 and 1 are the bats and 2 and 3
        // the pots.
        ObjectList& obstacles = *world.registry->OnFindGameObjects(ObjectType::ObstructionObject);
        ASSERT_EQ(obstacles.size(), 4u);
        auto* flying = dynamic_cast<MummyBat*>(obstacles[0].Get());
        auto* still = dynamic_cast<MummyBat*>(obstacles[1].Get());
        auto* pot = dynamic_cast<BrokenPotInBat*>(obstacles[2].Get());
        auto* emptyPot = dynamic_cast<BrokenPotInBat*>(obstacles[3].Get());
        // A cast gives null if the type is wrong, so this stops the test before any of the
        // pointers is used.
        ASSERT_TRUE(flying && still && pot && emptyPot);
        EXPECT_EQ(flying->m_MovingPointList, path);
        EXPECT_EQ(flying->GetNode()->Position(), path[0]); // the bat starts on its first point
        EXPECT_TRUE(still->m_MovingPointList.empty());
        EXPECT_EQ(still->GetNode()->Position(), Vector3(-2, 1, 0)); // no path: it stays where it was put
        EXPECT_EQ(pot->vBatMovingList(), path);
        EXPECT_TRUE(emptyPot->vBatMovingList().empty());
    }
    Templates::ClearCache();
    Resources::SetRoot({});
}
} // namespace
