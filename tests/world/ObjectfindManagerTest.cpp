// The registry on real content: what stage loads register, queries, removal and reset.

#include "StageText.h"
#include "WorldFixture.h"
#include "data/StaticData.h"

namespace
{
using namespace StageText;

// Runs the object registry against real stage content, with the loader, pool and map that the
// shared world fixture supplies. Stage loads fill one list per kind, and the tests then query,
// remove, reset or destroy entries and look at what the lists, the pool and the scene hold
// afterwards. Lists are reached by pointer and hold handles, so an entry can outlast the object it
// refers to. The last test covers the call that links ball input to the player manager.
class ObjectfindManagerTest : public WorldFixture
{
  protected:
    ObjectfindManager& Registry() { return *world->registry; }
};

TEST_F(ObjectfindManagerTest, BallsAreHiddenTheMomentTheyRegister)
{
    GameObjectParent* ball = world->pool->GetObject("NormalBall");
    // Pool copies come out inactive, so the ball is switched on first; otherwise the check below
    // would pass even if registering hid nothing.
    ball->GetNode()->SetActive(true);
    ball->OnInitObject();
    EXPECT_FALSE(ball->GetNode()->ActiveSelf());
    EXPECT_EQ(Registry().OnGetThrowingBall(), ball);
}

TEST_F(ObjectfindManagerTest, NodesAreFoundThroughTheirTagsList)
{
    ASSERT_TRUE(world->loader->OnLoadStageObject(0, 0));
    GameObjectParent* barrel = Registry().OnGetBrokeObjects()->front().Get();
    Node* node = barrel->GetNode();
    ASSERT_EQ(node->Tag(), StaticData::BrokeObjectTag);
    EXPECT_EQ(Registry().OnFindGameObject(node), barrel);

    // The same node under another tag is searched in another list and not found.
    node->SetTag("Untagged");
    EXPECT_EQ(Registry().OnFindGameObject(node), nullptr);
    node->SetTag(std::string(StaticData::FloorTag));
    EXPECT_EQ(Registry().OnFindGameObject(node), nullptr);
    EXPECT_EQ(Registry().OnFindGameObject(nullptr), nullptr);
}

TEST_F(ObjectfindManagerTest, ResetEmptiesTheStageKindsButKeepsTheBackground)
{
    ASSERT_TRUE(world->loader->OnLoadStageObject(0, 2));
    ASSERT_FALSE(Registry().OnGetBallObjects()->empty());
    Registry().OnResetObject();
    for (ObjectType k : {ObjectType::Ball, ObjectType::Floor, ObjectType::GoalInObject,
                         ObjectType::ObstructionObject, ObjectType::Cannon, ObjectType::PuzzleObject})
    {
        EXPECT_TRUE(Registry().OnFindGameObjects(k)->empty()) << static_cast<int>(k);
    }
    EXPECT_EQ(Registry().OnFindMapObject(), world->map);
    // The throwing ball comes back as null rather than a stale pointer once the ball list is
    // empty.
    EXPECT_EQ(Registry().OnGetThrowingBall(), nullptr);
}

TEST_F(ObjectfindManagerTest, RemovingGivesBackOnlyWhatTheListHolds)
{
    ASSERT_TRUE(world->loader->OnLoadStageObject(0, 0));
    ObjectList* balls = Registry().OnGetBallObjects(); // kept across the removal, as callers do
    ASSERT_EQ(balls->size(), 3u);
    GameObjectParent* first = (*balls)[0].Get();
    // Taken before the removal, so the check is on the change and not on how many copies the pool
    // started with.
    const int idle = world->pool->IdleCount("NormalBall");

    // Under the wrong kind: not in that list, so nothing happens.
    Registry().OnRemoveObject(first, ObjectType::Floor);
    EXPECT_EQ(balls->size(), 3u);
    EXPECT_EQ(first->GetNode()->Parent(), world->stageRoot);
    EXPECT_EQ(world->pool->IdleCount("NormalBall"), idle);

    Registry().OnRemoveObject(first, ObjectType::Ball);
    EXPECT_EQ(balls->size(), 2u);
    EXPECT_EQ(std::count(balls->begin(), balls->end(), Handle<GameObjectParent>(first)), 0);
    // Removal does more than shorten the list: the ball goes back under the pool's node and counts
    // as idle again, one more than before.
    EXPECT_EQ(first->GetNode()->Parent(), world->pool->GetNode());
    EXPECT_EQ(world->pool->IdleCount("NormalBall"), idle + 1);
    EXPECT_NE(Registry().OnGetThrowingBall(), first);
}

TEST_F(ObjectfindManagerTest, EachStageRegistersItsObjectsOnce)
{
    ASSERT_TRUE(world->loader->OnLoadStageObject(0, 1));
    // The second load of the same stage must clear the first one's entries, or objects could
    // appear twice.
    ASSERT_TRUE(world->loader->OnLoadStageObject(0, 1));
    for (ObjectType k : {ObjectType::Ball, ObjectType::Floor, ObjectType::GoalInObject, ObjectType::Cannon})
    {
        // Sorts a copy so the registry's own order stays untouched; equal handles then end up next
        // to each other.
        ObjectList copy = *Registry().OnFindGameObjects(k);
        std::sort(copy.begin(), copy.end(), [](auto& a, auto& b) { return a.Get() < b.Get(); });
        EXPECT_EQ(std::adjacent_find(copy.begin(), copy.end()), copy.end()) << static_cast<int>(k);
    }
    // The background isn't added again by a stage load, so one map remains after two of them.
    EXPECT_EQ(Registry().OnFindGameObjects(ObjectType::Map)->size(), 1u);
}

TEST_F(ObjectfindManagerTest, ADestroyedObjectIsNoLongerFound)
{
    ASSERT_TRUE(world->loader->OnLoadStageObject(0, 0));
    GameObjectParent* barrel = Registry().OnGetBrokeObjects()->front().Get();
    Node* node = barrel->GetNode();
    world->scene->Destroy(node);
    world->scene->StepFrame();
    // The entry stays in the list with a handle that now gives null, so code walking a list has to
    // check each Get() result.
    EXPECT_EQ(Registry().OnGetBrokeObjects()->front().Get(), nullptr);
    // Clearing the stage skips it instead of touching freed memory.
    ASSERT_TRUE(world->loader->OnLoadStageObject(0, 0));
    EXPECT_EQ(Registry().OnGetBrokeObjects()->size(), 1u);
}

TEST_F(ObjectfindManagerTest, TheFacadePointsBallListInputAtTheReadyCall)
{
    Registry().OnSetPlayerManager(world->player);
    Registry().OnSetPlayerManager(world->player); // replaces, does not add
    Registry().BallListInput().Invoke();
    // Two calls to set the player and one Invoke give 1; if the second call had added a listener,
    // this would be 2.
    EXPECT_EQ(world->loadManager->m_iObjectInitCompleteCount, 1);
    Registry().OnSetPlayerManager(nullptr);
    Registry().BallListInput().Invoke();
    // Setting null unhooks the player, so this Invoke leaves the count at 1.
    EXPECT_EQ(world->loadManager->m_iObjectInitCompleteCount, 1);
}
} // namespace
