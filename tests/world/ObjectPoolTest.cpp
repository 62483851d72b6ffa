// The object pool on a small template folder (templates A and B in 0Stage/Floor, and one template
// that carries no stage object), and the buff item pool.

#include "world/ObjectPool.h"

#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "services/SoundManager.h"
#include "world/BuffItemInterface.h"
#include "world/ItemObjectPool.h"
#include "world/StaticObject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Exercises the stage object pool through a full cycle: build, take, give back, rebuild and
// destroy. SetUp points the content root at the test folder and builds theme 0, so each fixture
// test starts with five idle copies of A and of B. Tests take copies with GetObject, return them
// with PoolObject, and compare the pool's own counts with the nodes under it and with the sound
// manager's list. The last test needs none of this and runs the buff item pool in a scene of its
// own.
class ObjectPoolTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Debug::SetEcho(false);
        Settings::DeleteAll();
        Resources::SetRoot(TUMBLESHOT_TEST_DATA_DIR "/world");
        // The template cache outlives a test, so it is emptied after the root changes; otherwise
        // templates read from another folder could be reused.
        Templates::ClearCache();
        sound = scene.CreateNode("Sound")->AddComponent<SoundManager>();
        pool = scene.CreateNode("ObjectPool")->AddComponent<ObjectPool>();
        // Cleared just before the build, so the captured log starts with the first fill. The count
        // of lines reading "A" depends on this.
        Debug::ClearCapture();
        pool->OnStageObjectPool(0);
    }
    // The root and the cache are global state, so both are put back for whatever test runs next in
    // the same process.
    void TearDown() override
    {
        Templates::ClearCache();
        Resources::SetRoot({});
    }

    // Reads the node tree instead of the pool's lists, which gives a second view to hold against
    // IdleCount. Copies handed out don't appear, since they are detached from the pool's node.
    std::vector<Node*> Idle(const std::string& name) const
    {
        std::vector<Node*> out;
        Node* p = pool->GetNode();
        for (size_t i = 0; i < p->ChildCount(); ++i)
        {
            if (p->Child(i)->Name() == name && !p->Child(i)->IsDestroyed())
            {
                out.push_back(p->Child(i));
            }
        }
        return out;
    }

    Scene scene;
    SoundManager* sound = nullptr;
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, ATheme0PoolHoldsFiveIdleInactiveCopiesOfEachTemplate)
{
    for (const char* name : {"A", "B"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(pool->IdleCount(name), 5);
        const auto idle = Idle(name);
        ASSERT_EQ(idle.size(), 5u);
        for (Node* n : idle)
        {
            EXPECT_FALSE(n->ActiveSelf());
            EXPECT_NE(n->GetComponent<StaticObject>(), nullptr);
        }
    }
    EXPECT_EQ(pool->m_StagePath, "0Stage/PuzzleObject"); // the last folder looked at
    // First fill names each copy in the log, and the copies' sources are registered once each.
    EXPECT_EQ(std::count(Debug::Captured().begin(), Debug::Captured().end(), "A"), 5);
    // Ten copies of A and B exist but five sources are listed: each copy of A carries one and B
    // has none. A sixth A therefore raises the number to 6 in a later test.
    EXPECT_EQ(sound->m_SoundList.size(), 5u);
}

TEST_F(ObjectPoolTest, ATemplateWithoutAStageObjectIsReportedAndNotPooled)
{
    // 0 means the name is known but has no idle copy. A template that was refused gives -1
    // instead, as the next test shows.
    EXPECT_EQ(pool->IdleCount("Plain"), 0);
    EXPECT_TRUE(Debug::HasLineContaining("template 0Stage/Object/Plain has no stage object behaviour"));
    EXPECT_EQ(pool->GetObject("Plain"), nullptr);
}

TEST_F(ObjectPoolTest, ATemplateWhoseIncludeWasRefusedIsMissedForTheRealCause)
{
    // 0Stage/Floor/Refused includes a name outside the content folder.
    EXPECT_EQ(pool->IdleCount("Refused"), -1);
    EXPECT_EQ(pool->WhyMissing("Refused"),
              "its template 0Stage/Floor/Refused was refused: root: cannot include template ../escape "
              "(not a resource name inside the content folder)");
    EXPECT_EQ(pool->WhyMissing("Nothing"), "no template named \"Nothing\"");
}

TEST_F(ObjectPoolTest, ASixthCopyIsMadeWhenTheListRunsDryAndAllSixComeBack)
{
    const int made = pool->InstantiatedCount();
    std::vector<GameObjectParent*> taken;
    for (int i = 0; i < 6; ++i)
    {
        GameObjectParent* a = pool->GetObject("A");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetNode()->Name(), "A");
        EXPECT_FALSE(a->GetNode()->ActiveSelf());
        EXPECT_EQ(a->GetNode()->Parent(), nullptr); // detached from the pool
        taken.push_back(a);
    }
    // Five of the six takes come from the idle list, so the number of instantiated copies goes up
    // by one, not by six.
    EXPECT_EQ(pool->InstantiatedCount(), made + 1);
    EXPECT_EQ(pool->IdleCount("A"), 0);
    EXPECT_EQ(sound->m_SoundList.size(), 6u); // the new copy registered its source too
    for (GameObjectParent* a : taken)
    {
        // Switched on first, because copies come out inactive and the check below would otherwise
        // pass without PoolObject doing anything.
        a->GetNode()->SetActive(true);
        pool->PoolObject(a);
        EXPECT_FALSE(a->GetNode()->ActiveSelf());
        EXPECT_EQ(a->GetNode()->Parent(), pool->GetNode());
    }
    // The extra copy stays in the pool, which now holds 6 of A instead of 5.
    EXPECT_EQ(pool->IdleCount("A"), 6);
    EXPECT_EQ(pool->IdleCount("B"), 5);
}

TEST_F(ObjectPoolTest, NamesNoTemplateHasChangeNothing)
{
    EXPECT_EQ(pool->GetObject("C"), nullptr);
    EXPECT_EQ(pool->IdleCount("A"), 5);
    EXPECT_EQ(pool->IdleCount("B"), 5);

    Node* root = scene.CreateNode("StageRoot");
    Node* stranger = scene.CreateNode("Stranger", root);
    auto* obj = stranger->AddComponent<StaticObject>();
    // No list exists for this name, so the object is left as it was: still active and still under
    // its own parent.
    pool->PoolObject(obj);
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_EQ(stranger->Parent(), root);
}

TEST_F(ObjectPoolTest, ACopyGivenBackTwiceIsHandedOutOnce)
{
    GameObjectParent* a = pool->GetObject("A");
    pool->PoolObject(a);
    pool->PoolObject(a);
    // One take leaves 4 and the first return makes 5. The second return must be ignored, or the
    // count would be 6 with the same copy listed twice.
    EXPECT_EQ(pool->IdleCount("A"), 5);
    std::vector<GameObjectParent*> out;
    for (int i = 0; i < 5; ++i)
    {
        out.push_back(pool->GetObject("A"));
    }
    // Sorting puts equal pointers side by side, where adjacent_find can see them.
    std::sort(out.begin(), out.end());
    EXPECT_EQ(std::adjacent_find(out.begin(), out.end()), out.end());
}

TEST_F(ObjectPoolTest, RebuildingDestroysTheIdleCopiesFirst)
{
    // Handles turn false once their node is gone, which raw pointers could not show after the
    // rebuild.
    std::vector<Handle<Node>> before;
    for (Node* n : Idle("A"))
    {
        before.emplace_back(n);
    }
    GameObjectParent* inUse = pool->GetObject("B");
    pool->OnStageObjectPool(0);
    // Destroyed nodes are gone after a frame step, so the handles are checked after it.
    scene.StepFrame();
    for (auto& h : before)
    {
        EXPECT_FALSE(h) << "an idle copy of the earlier build is still in the scene";
    }
    EXPECT_EQ(Idle("A").size(), 5u);
    EXPECT_EQ(pool->IdleCount("B"), 5);
    EXPECT_EQ(sound->m_SoundList.size(), 5u); // only the new copies' sources
    // A copy that was out on the stage comes back into the new lists.
    pool->PoolObject(inUse);
    EXPECT_EQ(pool->IdleCount("B"), 6);

    pool->OnDestroyObjects();
    scene.StepFrame();
    EXPECT_TRUE(Idle("A").empty());
    EXPECT_TRUE(sound->m_SoundList.empty());
    // The templates stay: a copy still out can come back, and new ones can be made.
    EXPECT_NE(pool->GetObject("A"), nullptr);
}

TEST_F(ObjectPoolTest, ASecondPoolSaysSoAndLeavesTheFirstInCharge)
{
    Debug::ClearCapture();
    scene.CreateNode("Another")->AddComponent<ObjectPool>();
    EXPECT_TRUE(Debug::HasLine("Not Single ObjectPool"));
    // The static Instance still points to the pool made in SetUp.
    EXPECT_EQ(ObjectPool::Instance, pool);
}

TEST(ItemObjectPoolTest, EachKindHandsOutItsFirstItemFiveTimesThenANewOne)
{
    Debug::SetEcho(false);
    Scene scene;
    Node* node = scene.CreateNode("ItemObjectPool");
    // Kept inactive until PoolGameObject is filled, so the component finds its four items when the
    // node is switched on and the frame is stepped.
    node->SetActive(false);
    auto* items = node->AddComponent<ItemObjectPool>();
    for (const char* n : {"Trail", "Protractor", "Multi", "Homing"})
    {
        items->PoolGameObject.push_back(scene.CreateNode(n, node));
    }
    node->SetActive(true);
    scene.StepFrame();

    for (BuffItemType kind : {BuffItemType::Orbit_trajectory, BuffItemType::Protractor,
                              BuffItemType::Multiplemissiles, BuffItemType::HomingMissile})
    {
        SCOPED_TRACE(static_cast<int>(kind));
        BuffItemInterface* first = items->OnGetPoolItem(kind);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->buffType(), kind);
        // Starts at 1 because the first item was already handed out once above: 1 + 4 makes five
        // uses, and the sixth call must give a new item.
        for (int i = 1; i < 5; ++i)
        {
            EXPECT_EQ(items->OnGetPoolItem(kind), first);
        }
        BuffItemInterface* sixth = items->OnGetPoolItem(kind);
        ASSERT_NE(sixth, nullptr);
        EXPECT_NE(sixth, first);
        EXPECT_EQ(sixth->buffType(), kind);
        items->PoolObject(sixth);
        // A returned item is handed out again before another new one is made.
        EXPECT_EQ(items->OnGetPoolItem(kind), sixth);
    }

    Debug::ClearCapture();
    EXPECT_EQ(items->OnGetPoolItem(BuffItemType::EndBuffItem), nullptr);
    // The out-of-range kind is logged as its number, 4, and yields null.
    EXPECT_TRUE(Debug::HasLine("4"));
}
} // namespace
