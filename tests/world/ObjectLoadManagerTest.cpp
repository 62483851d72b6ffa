// The stage loader on real content: placing, clearing back into the pools, reuse, balls at the
// muzzle, riders on moving floors, the numbered form's bounds, the continue, the camera, and texts
// that must not touch the stage on screen.

#include "StageText.h"
#include "WorldFixture.h"
#include "data/MapData.h"
#include "data/TempFolder.h"
#include "engine/Template.h"
#include "engine/ui/UIImage.h"
#include "launch/ConnonManager.h"
#include "obstacles/MovingfloorObject.h"
#include "ui/AngleArrowUI.h"
#include "ui/BallTextUI.h"
#include "ui/PowerArrowUI.h"
#include "ui/StagePanelManager.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

namespace
{
using namespace StageText;

// Drives the real stage loader in the world that WorldFixture builds: a test loads a stage, by
// theme and number or from JSON text, then reads the outcome back from the registry, the pool, the
// node tree, the camera or the captured log. The helpers make that state comparable: angles are
// brought into 0 to 360 (-90 becomes 270), live objects become a set of pointers, and a placed
// node is found by name and position. Comparing sets from before and after a load shows which
// objects were reused, returned to the pool or left alone.
float Degrees360(float a)
{
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// Every live object the registry holds for the stage's six kinds.
std::set<GameObjectParent*> StageObjects(ObjectfindManager& registry)
{
    // A set of pointers compares identity: two sets are equal only when the very same objects are
    // registered, in whatever order.
    std::set<GameObjectParent*> out;
    for (ObjectType k : {ObjectType::Ball, ObjectType::ObstructionObject, ObjectType::Floor,
                         ObjectType::GoalInObject, ObjectType::Cannon, ObjectType::PuzzleObject})
    {
        for (auto& h : *registry.OnFindGameObjects(k))
        {
            out.insert(h.Get());
        }
    }
    return out;
}

// Searches depth first below root, without testing root itself, and returns the first match or
// null. The recursion matters because a rider is a child of its moving floor, not of the stage
// root. Inactive nodes are passed over, so a hidden copy of the same name is not mistaken for a
// placed one. z is not compared.
Node* FindPlaced(Node* root, const std::string& name, Vector2 at)
{
    for (size_t i = 0; i < root->ChildCount(); ++i)
    {
        Node* c = root->Child(i);
        const Vector3 p = c->Position();
        if (c->Name() == name && c->ActiveInHierarchy() && std::fabs(p.x - at.x) < 1e-4f &&
            std::fabs(p.y - at.y) < 1e-4f)
        {
            return c;
        }
        if (Node* deeper = FindPlaced(c, name, at))
        {
            return deeper;
        }
    }
    return nullptr;
}

// The accessors go through world on every call and keep nothing, because one test destroys the
// world and builds another in the middle of its run.
class ObjectLoadManagerTest : public WorldFixture
{
  protected:
    ObjectLoadManager& Loader() { return *world->loader; }
    ObjectfindManager& Registry() { return *world->registry; }
    Node* Muzzle()
    {
        // Needs a loaded stage with at least one launcher, since front() on an empty list is
        // undefined. With several launchers the first one's muzzle is used.
        auto* launcher = dynamic_cast<ConnonManager*>(Registry().OnGetCannonObjects()->front().Get());
        return launcher->ShotTransform();
    }
};

TEST_F(ObjectLoadManagerTest, EveryEntryIsPlacedAsItsKindWithItsPositionAndRotation)
{
    for (int stage = 0; stage < 5; ++stage)
    {
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_TRUE(Loader().OnLoadStageObject(0, stage));
        std::string error;
        // The text is parsed a second time here, apart from the load, so the expected values come
        // from the content and not from what the loader placed.
        auto text = Resources::LoadText(Loader().StageResourceName(0, stage));
        auto map = MapData::FromJsonText(*text, error);
        ASSERT_NE(map, nullptr) << error;
        size_t launchers = 0;
        for (const JsonObjectParent& e : map->m_ObjectParentList)
        {
            if (e.m_eObjectType == ObjectType::Cannon)
            {
                ++launchers;
                // A launcher's node is named after the selected skin, not after its entry, so
                // launchers are matched by order: the first launcher entry goes with index 0, the
                // second with index 1.
                Node* launcher = Registry().OnGetCannonObjects()->at(launchers - 1).Get()->GetNode();
                EXPECT_EQ(launcher->Name(), "NormalLauncher");
                EXPECT_FLOAT_EQ(launcher->Position().x, e.fx);
                EXPECT_FLOAT_EQ(launcher->Position().y, e.fy);
                continue;
            }
            Node* node = FindPlaced(world->stageRoot, e.ObjectName(), e.ObjectPos());
            ASSERT_NE(node, nullptr) << e.ObjectName() << " at " << e.fx << ", " << e.fy;
            // Both sides are normalised because the same rotation can be written as -90 in the
            // entry and as 270 on the node.
            EXPECT_NEAR(Degrees360(node->EulerAngles().z), Degrees360(e.fRot), 1e-3f) << e.ObjectName();
            ObjectInterface* found = Registry().OnFindGameObject(node);
            ASSERT_NE(found, nullptr) << e.ObjectName();
            // Whatever its own kind, an entry that is neither a launcher nor a target is expected
            // in the registry as a Floor.
            const ObjectType expected =
                e.m_eObjectType == ObjectType::GoalInObject ? ObjectType::GoalInObject : ObjectType::Floor;
            EXPECT_EQ(found->objectType(), expected) << e.ObjectName();
        }
        // The stages are loaded one on top of the other, so this count also fails if a launcher of
        // the previous stage stays registered.
        EXPECT_EQ(Registry().OnGetCannonObjects()->size(), launchers);
    }
}

TEST_F(ObjectLoadManagerTest, FiveBallsWaitHiddenAndRegisteredAtTheMuzzle)
{
    ASSERT_TRUE(Loader().OnLoadStageObject(0, 4));
    ObjectList& balls = *Registry().OnGetBallObjects();
    ASSERT_EQ(balls.size(), 5u);
    const Vector3 muzzle = Muzzle()->Position();
    std::set<GameObjectParent*> distinct;
    for (auto& h : balls)
    {
        Node* ball = h.Get()->GetNode();
        // Five list entries could still be one pooled object registered five times; the size of
        // this set rules that out.
        distinct.insert(h.Get());
        EXPECT_EQ(ball->Name(), "NormalBall");
        EXPECT_FALSE(ball->ActiveSelf());
        EXPECT_FLOAT_EQ(ball->Position().x, muzzle.x);
        EXPECT_FLOAT_EQ(ball->Position().y, muzzle.y);
        EXPECT_EQ(ball->Parent(), world->stageRoot);
    }
    EXPECT_EQ(distinct.size(), 5u);
    EXPECT_EQ(world->ballManager->CanThrowBallCount(), 5);
    // The hand-over: load complete first (which points BallListInput at the stage's ready call), then ready.
    EXPECT_EQ(world->loadManager->m_iLoadCompleteCount, 1);
    EXPECT_EQ(world->loadManager->m_iObjectInitCompleteCount, 1);
    EXPECT_TRUE(world->ui->m_bInGameUI);
}

TEST_F(ObjectLoadManagerTest, TheFormWithoutArgumentsPlaysTheFirstTextUnderData)
{
    // No theme or stage is given, so the launcher and ball counts below identify the text that was
    // loaded. The completion count shows that this form ends in the same hand-over as the numbered
    // one.
    ASSERT_TRUE(Loader().OnLoadStageObject());
    EXPECT_EQ(Registry().OnGetCannonObjects()->size(), 1u);
    EXPECT_EQ(Registry().OnGetBallObjects()->size(), 3u);
    EXPECT_EQ(world->loadManager->m_iLoadCompleteCount, 1);
}

TEST_F(ObjectLoadManagerTest, TheSelectedSkinsArePlaced)
{
    // Only owned skins can be selected: bought ones are.
    world->Inventory().OnAddLauncher(LauncherType::KingLauncher);
    // No separate select call follows: adding a skin is enough for the next load to place it, so
    // both are added before the load.
    world->Inventory().OnAddBallType(BallType::FireBall);
    ASSERT_TRUE(Loader().OnLoadStageObject(0, 0));
    EXPECT_EQ(Registry().OnGetCannonObjects()->front()->GetNode()->Name(), "KingLauncher");
    for (auto& h : *Registry().OnGetBallObjects())
    {
        EXPECT_EQ(h->GetNode()->Name(), "FireBall");
    }
}

TEST_F(ObjectLoadManagerTest, AnotherStageFirstReturnsEveryObjectOfTheFirstToThePool)
{
    ASSERT_TRUE(Loader().OnLoadStageObject(0, 3));
    // The pointers are kept across the next load so that each object of the first stage can be
    // followed to where it ended up.
    const std::set<GameObjectParent*> first = StageObjects(Registry());
    ASSERT_FALSE(first.empty());

    ASSERT_TRUE(Loader().OnLoadStageObject(0, 0));
    const std::set<GameObjectParent*> second = StageObjects(Registry());
    for (GameObjectParent* obj : first)
    {
        // The pool may hand the same object out again for the second stage, in which case it is
        // rightly active and under the stage root.
        if (second.contains(obj))
        {
            continue; // taken again for the new stage
        }
        EXPECT_FALSE(obj->GetNode()->ActiveSelf()) << obj->GetNode()->Name();
        EXPECT_EQ(obj->GetNode()->Parent(), world->pool->GetNode()) << obj->GetNode()->Name();
    }
    // Stage 0-3 carried a barrel on its moving floor: both are idle again, the barrel no longer on the floor.
    EXPECT_EQ(world->pool->IdleCount("MovingFloor"), 5);
    EXPECT_EQ(world->pool->IdleCount("TallWall"), 5);
    // The pool holds five copies of these pieces, so the idle counts tell what stage 0-0 is using:
    // 5 - 4 = 1 barrel and 5 - 2 = 3 balls.
    EXPECT_EQ(world->pool->IdleCount("Beerbarrel"), 4);
    EXPECT_EQ(world->pool->IdleCount("NormalBall"), 2);
}

TEST_F(ObjectLoadManagerTest, ClearingComesBeforeTakingSoAFullStageFollowsAFullStageFromTheLists)
{
    std::vector<nlohmann::json> five;
    for (int i = 0; i < 5; ++i)
    {
        // Places the floors at x = -8, -4, 0, 4 and 8. Five is every ShortFloor the pool has,
        // which leaves its idle list empty.
        five.push_back(Entry(kFloor, "ShortFloor", -8.0f + 4.0f * static_cast<float>(i), 0.0f));
    }
    five.push_back(Entry(kCannon, "", -10.0f, -5.0f));
    ASSERT_TRUE(Loader().OnLoadStageObject(Stage(five, 5)));
    // Read after the first load, so only later growth counts. Were new pieces taken before the old
    // ones were returned, the empty idle list would force new copies and raise this number.
    const int made = world->pool->InstantiatedCount();
    const std::set<GameObjectParent*> first = StageObjects(Registry());
    const size_t nodes = world->NodeCount();

    auto floors = [&]
    {
        std::set<GameObjectParent*> out;
        for (auto& h : *Registry().OnFindGameObjects(ObjectType::Floor))
        {
            out.insert(h.Get());
        }
        return out;
    };
    const std::set<GameObjectParent*> firstFloors = floors();
    for (int again = 0; again < 3; ++again)
    {
        // Three rounds, so that a single leaked or extra object per load would add up and show in
        // the counts after the loop.
        ASSERT_TRUE(Loader().OnLoadStageObject(Stage(five, 5)));
        // All five copies are in use, so they are the very same objects each time.
        EXPECT_EQ(floors(), firstFloors);
        EXPECT_EQ(StageObjects(Registry()).size(), first.size());
    }
    EXPECT_EQ(world->pool->InstantiatedCount(), made);
    EXPECT_EQ(world->NodeCount(), nodes);
    EXPECT_EQ(world->pool->IdleCount("ShortFloor"), 0);
}

TEST_F(ObjectLoadManagerTest, ReloadingAContentStageReusesItsObjects)
{
    ASSERT_TRUE(Loader().OnLoadStageObject(0, 4));
    const std::set<GameObjectParent*> first = StageObjects(Registry());
    // Only the sizes of the sets are compared below, because the reload may receive other copies.
    // With five copies and three in use, the idle list after clearing reads 4, 5, 1, 2, 3, so the
    // second load takes 4, 5 and 1.
    const int made = world->pool->InstantiatedCount();
    const size_t nodes = world->NodeCount();
    ASSERT_TRUE(Loader().OnLoadStageObject(0, 4));
    // Copies come from the theme's idle lists (first in, first out), so nothing new is made.
    EXPECT_EQ(StageObjects(Registry()).size(), first.size());
    EXPECT_EQ(world->pool->InstantiatedCount(), made);
    EXPECT_EQ(world->NodeCount(), nodes);
    // Nothing rides in this stage: every object but the hidden balls stands active under the root.
    EXPECT_EQ(ActiveOnStage(), first.size() - Registry().OnGetBallObjects()->size());
}

TEST_F(ObjectLoadManagerTest, RidersBoardTheNearestCandidateSharingXOrY)
{
    struct Case
    {
        const char* what;
        std::vector<nlohmann::json> riders;
        int expectedRider; // index into riders, or -1
    };
    // The floor stands at (3, 2). In "nearest wins" the barrel at y 3 is 1 away and beats the
    // earlier floor piece at y 6, which is 4 away. In the tie both barrels are 2 away, at y 4 and
    // y 0, so the first entry boards. "same y" boards from 9 units away, while 0.0001 off in x is
    // already no match: the coordinate must be equal, the distance only ranks.
    const Case cases[] = {
        {"same x", {Entry(kFloor, "ShortFloor", 3.0f, -3.0f, 0, true)}, 0},
        {"x off by 0.0001", {Entry(kFloor, "ShortFloor", 3.0001f, -3.0f, 0, true)}, -1},
        {"same y", {Entry(kGoal, "Beerbarrel", -6.0f, 2.0f, 0, true)}, 0},
        {"same x but no parent flag", {Entry(kFloor, "ShortFloor", 3.0f, -3.0f, 0, false)}, -1},
        {"nearest wins though later",
         {Entry(kFloor, "ShortFloor", 3.0f, 6.0f, 0, true), Entry(kGoal, "Beerbarrel", 3.0f, 3.0f, 0, true)},
         1},
        {"tie: the earlier stays the rider",
         {Entry(kGoal, "Beerbarrel", 3.0f, 4.0f, 0, true), Entry(kGoal, "Beerbarrel", 3.0f, 0.0f, 0, true)},
         0},
        {"no candidate", {}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<nlohmann::json> entries = {Moving("MovingFloor", 3.0f, 2.0f, 3.0f, 6.0f)};
        entries.insert(entries.end(), c.riders.begin(), c.riders.end());
        // No frame is stepped between this load and the checks, so the floor has not moved and
        // every piece is still where its entry put it.
        ASSERT_TRUE(Loader().OnLoadStageObject(Stage(entries, 0)));

        // The moving floor is the first entry and so the first Floor in the registry, even when a
        // rider is a Floor too.
        auto* floor =
            dynamic_cast<MovingfloorObject*>(Registry().OnFindGameObjects(ObjectType::Floor)->front().Get());
        ASSERT_NE(floor, nullptr);
        EXPECT_TRUE(floor->m_bMoving); // started whether it carries anything or not
        ASSERT_EQ(floor->MovingPoints().size(), 2u);
        EXPECT_FLOAT_EQ(floor->MovingPoints()[1].y, 6.0f);
        // Registration order is entry order: the floor first, then the riders.
        std::vector<Node*> riders;
        // This loop groups the riders by kind, which need not be the order of their entries, so
        // they are sorted back below.
        for (ObjectType k : {ObjectType::Floor, ObjectType::GoalInObject})
        {
            for (auto& h : *Registry().OnFindGameObjects(k))
            {
                if (h.Get() != floor)
                {
                    riders.push_back(h->GetNode());
                }
            }
        }
        std::sort(riders.begin(), riders.end(),
                  [&](Node* a, Node* b)
                  {
                      // Finds the entry a node came from by its position, which works for the
                      // boarded rider too because its world position is kept. A node that matches
                      // no entry gets the past-the-end index and sorts last.
                      auto index = [&](Node* n)
                      {
                          for (size_t i = 0; i < c.riders.size(); ++i)
                          {
                              if (std::fabs(n->Position().y - c.riders[i]["fy"].get<float>()) < 1e-4f &&
                                  std::fabs(n->Position().x - c.riders[i]["fx"].get<float>()) < 1e-4f)
                              {
                                  return i;
                              }
                          }
                          return c.riders.size();
                      };
                      return index(a) < index(b);
                  });
        // Has to hold before the loop, which uses i to index both lists.
        ASSERT_EQ(riders.size(), c.riders.size());
        for (size_t i = 0; i < riders.size(); ++i)
        {
            // i is cast to int so that it can be compared with -1, which matches no index: in
            // those cases every rider must still hang under the stage root.
            const bool rides = static_cast<int>(i) == c.expectedRider;
            EXPECT_EQ(riders[i]->Parent(), rides ? floor->GetNode() : world->stageRoot) << "rider " << i;
            // Boarding keeps the world position.
            EXPECT_NEAR(riders[i]->Position().x, c.riders[i]["fx"].get<float>(), 1e-4f);
            EXPECT_NEAR(riders[i]->Position().y, c.riders[i]["fy"].get<float>(), 1e-4f);
        }
    }
}

TEST_F(ObjectLoadManagerTest, AMovingFloorMarkedAsARiderNeverBoardsItself)
{
    // Both floors stand at x = 3, so each is a candidate for the other, and each trivially shares
    // its coordinates with itself.
    ASSERT_TRUE(Loader().OnLoadStageObject(Stage({Moving("MovingFloor", 3.0f, 2.0f, 3.0f, 6.0f, true),
                                                  Moving("MovingFloor", 3.0f, -2.0f, 6.0f, -2.0f, true)},
                                                 0)));
    ObjectList& floors = *Registry().OnFindGameObjects(ObjectType::Floor);
    ASSERT_EQ(floors.size(), 2u);
    Node* a = floors[0]->GetNode();
    Node* b = floors[1]->GetNode();
    // a takes b as its rider; b then must not take a, which carries it.
    EXPECT_EQ(b->Parent(), a);
    // If b took a as well, the two would be each other's parent and the pair would be cut off from
    // the stage root.
    EXPECT_EQ(a->Parent(), world->stageRoot);
}

TEST_F(ObjectLoadManagerTest, TheNumberedFormRefusesStagesBeyondTheTheme)
{
    ASSERT_TRUE(Loader().OnLoadStageObject(0, 1));
    // Taken before the refused calls: a number out of range has to be turned away before anything
    // on screen is cleared.
    const std::set<GameObjectParent*> shown = StageObjects(Registry());
    const std::string resource = Loader().StageResourceName(0, 1);
    EXPECT_EQ(Loader().StageResourceName(1, 10), "Data/Stage1/StageData1-10");

    EXPECT_FALSE(Loader().OnLoadStageObject(0, 54)); // theme 0 offers 54 stages
    EXPECT_FALSE(Loader().OnLoadStageObject(0, -1));
    EXPECT_EQ(StageObjects(Registry()), shown);
    // Stages count from 0, so 53 is the last of the 54. This load succeeds and replaces the stage
    // recorded in shown.
    EXPECT_TRUE(Loader().OnLoadStageObject(0, 53));

    // With the stage screen registered, its count decides.
    Node* panelNode = world->scene->CreateNode("StageMask");
    auto* panel = panelNode->AddComponent<StagePanelManager>();
    panel->m_UIType = UIType::MenuUIType;
    // Three names make three stages, so below 2 is accepted and 3 refused, although the theme
    // itself offers 54. The frame that follows lets the panel register; until then the loader
    // cannot find its count.
    panel->OnInitStage({"a", "b", "c"}, 0);
    world->scene->StepFrame();
    EXPECT_FALSE(Loader().OnLoadStageObject(0, 3));
    EXPECT_TRUE(Loader().OnLoadStageObject(0, 2));

    // A screen that promises more stages than the folder holds: the missing text is refused by name.
    panel->OnInitStage(std::vector<std::string>(60, "x"), 0);
    // Recorded anew, because the accepted loads above have replaced the stage. Stage 57 is within
    // the 60 promised, so it passes the count check and fails only when its text is looked up.
    const std::set<GameObjectParent*> before = StageObjects(Registry());
    Debug::ClearCapture();
    EXPECT_FALSE(Loader().OnLoadStageObject(0, 57));
    EXPECT_TRUE(Debug::HasLine("ObjectLoadManager: stage Data/Stage0/StageData0-57 refused: missing"));
    EXPECT_EQ(StageObjects(Registry()), before);
}

TEST_F(ObjectLoadManagerTest, ClearingAStageHidesTheBallPartsOfTheSceneBeingPlayed)
{
    struct Parts
    {
        Node* angle;
        Node* text;
        PowerArrowUI* bar;
    };
    auto makeParts = [&]
    {
        Scene& scene = *world->scene;
        Parts p{scene.CreateNode("AngleArrow"), scene.CreateNode("BallText"), nullptr};
        p.angle->AddComponent<AngleArrowUI>();
        p.text->AddComponent<BallTextUI>();
        Node* bar = scene.CreateNode("PowerArrow");
        bar->AddComponent<UIImage>()->m_bFilled = true;
        p.bar = bar->AddComponent<PowerArrowUI>();
        scene.StepFrame(); // they register (and hide)
        for (Node* n : {p.angle, p.text, bar})
        {
            // The parts hid themselves on registering, so they are switched on again; otherwise
            // the hidden checks would pass even if clearing did nothing.
            n->SetActive(true);
        }
        // A strength other than zero, so that reading 0 afterwards proves a reset.
        p.bar->SetfBarStrenght(0.5f);
        return p;
    };
    auto expectHidden = [](const Parts& p)
    {
        EXPECT_FALSE(p.angle->ActiveSelf());
        EXPECT_FALSE(p.text->ActiveSelf());
        EXPECT_FALSE(p.bar->GetNode()->ActiveSelf());
        EXPECT_FLOAT_EQ(p.bar->fBarStrenght(), 0.0f);
    };

    ASSERT_TRUE(Loader().OnLoadStageObject(0, 0));
    EXPECT_TRUE(world->ui->m_bInGameUI);
    Parts first = makeParts();
    Loader().OnDeleteObject();
    expectHidden(first);

    // A new main scene brings new parts under the same names: those are the ones hidden.
    world.reset();
    // The old world is gone before this one is built, so the nodes in first no longer exist and
    // must not be used from here on. The new world gets its theme before a stage is loaded.
    world.emplace();
    world->LoadTheme(0);
    ASSERT_TRUE(Loader().OnLoadStageObject(0, 1));
    Parts second = makeParts();
    Loader().OnDeleteObject();
    expectHidden(second);
}

TEST_F(ObjectLoadManagerTest, AContinueAddsExactlyOneBallAtTheMuzzle)
{
    ASSERT_TRUE(Loader().OnLoadStageObject(0, 0));
    // A freshly loaded stage offers a continue; OnReTryGame below uses it up.
    EXPECT_TRUE(world->process->bEnableReTryGame());
    ASSERT_EQ(Registry().OnGetBallObjects()->size(), 3u);
    world->scene->StepFrames(20); // the launch input has taken the first ball

    Loader().OnReTryGame();
    ObjectList& balls = *Registry().OnGetBallObjects();
    ASSERT_EQ(balls.size(), 4u);
    // The added ball is last in the list, behind the three the stage began with.
    Node* added = balls.back()->GetNode();
    EXPECT_FALSE(added->ActiveSelf());
    EXPECT_FLOAT_EQ(added->Position().x, Muzzle()->Position().x);
    EXPECT_FLOAT_EQ(added->Position().y, Muzzle()->Position().y);
    EXPECT_FALSE(world->process->bEnableReTryGame());      // the next failure goes to the fail window
    EXPECT_TRUE(world->input->IsInvoking("OnRenewInput")); // the input readies the added ball

    // A stage with no launcher entry gets no ball, and still no second continue.
    ASSERT_TRUE(Loader().OnLoadStageObject(Stage({Entry(kFloor, "LongFloor", 0, -6.6f)}, 3)));
    world->scene->StepFrames(20);
    Loader().OnReTryGame();
    // The text asks for 3 balls, but with no launcher there is no muzzle to put them at, so the
    // list is empty even after the continue.
    EXPECT_TRUE(Registry().OnGetBallObjects()->empty());
    EXPECT_FALSE(world->process->bEnableReTryGame());
    EXPECT_FALSE(world->input->IsInvoking("OnRenewInput"));
}

TEST_F(ObjectLoadManagerTest, TheTallViewIsExactly4440)
{
    struct Case
    {
        float width;
        float size;
        float y;
    };
    // The width is compared exactly: floats near 4440 lie about 0.0005 apart, so 4439.99 and
    // 4440.01 are distinct values and get the normal view. In the tall view the camera rises by
    // 3.6 = 10.8 - 7.2, which keeps the lower edge at -7.2 in both views. The tall case is
    // repeated last to show that the view also switches back from normal.
    for (const Case& c : {Case{4440.0f, 10.8f, 3.6f}, Case{4439.99f, 7.2f, 0.0f}, Case{4440.01f, 7.2f, 0.0f},
                          Case{2560.0f, 7.2f, 0.0f}, Case{4440.0f, 10.8f, 3.6f}})
    {
        SCOPED_TRACE(c.width);
        ASSERT_TRUE(Loader().OnLoadStageObject(Stage({Entry(kFloor, "LongFloor", 0, -6.6f)}, 1, c.width)));
        EXPECT_FLOAT_EQ(world->camera->OrthographicSize(), c.size);
        EXPECT_FLOAT_EQ(world->cameraNode->Position().y, c.y);
        EXPECT_FLOAT_EQ(world->cameraNode->Position().z, -10.0f);
    }
}

TEST_F(ObjectLoadManagerTest, ARefusedTextLeavesTheStageOnScreenUntouched)
{
    // Counts the start calls. The accepted load brings it to 1, and it has to stay there through
    // every refusal.
    int starts = 0;
    struct Counter : Object
    {
        int* n;
        void Hit() { ++*n; }
    } counter;
    counter.n = &starts;
    // Subscribed before the first load, so that the start of that load is counted too.
    Loader().GameStartDelegate().Add(&counter, &Counter::Hit);
    ASSERT_TRUE(Loader().OnLoadStageObject(0, 2));
    ASSERT_EQ(starts, 1);
    const std::set<GameObjectParent*> shown = StageObjects(Registry());
    const size_t active = ActiveOnStage();
    const int balls = world->ballManager->CanThrowBallCount();

    struct Bad
    {
        std::string text;
        const char* reason;
    };
    // Runs from syntax through types to limits. Limits are probed just past the edge: 121 entries
    // where 120 may stand, 33 targets for 32, 5 launchers for 4. Indexes count from 0, so the 33rd
    // target is reported as entry 32. The kind 4294967296 is 2 to the power of 32, which would
    // turn into 0 if cut to 32 bits. The 200 nested brackets are well-formed, yet are expected to
    // be refused as too deep to read.
    const Bad cases[] = {
        {"{ not json", "not JSON"},
        {"[]", "expected a stage object"},
        {R"({"iBallCount": "3"})", "iBallCount: expected an integer"},
        {R"({"iBallCount": 100000000})", "iBallCount"},
        {R"({"fCameraSizeX": 1e300})", "fCameraSizeX"},
        {R"({"m_ObjectParentList": {}})", "m_ObjectParentList: expected an array"},
        {R"({"m_ObjectParentList": [{"fx": "left"}]})", "m_ObjectParentList[0].fx: expected a number"},
        {R"({"m_ObjectParentList": [{"strName": 7}]})", "m_ObjectParentList[0].strName"},
        {R"({"m_ObjectParentList": [{}, {"m_MovingPoints": [{"x": true}]}]})",
         "m_ObjectParentList[1].m_MovingPoints[0].x"},
        {R"({"m_ObjectParentList": [{"m_eObjectType": 4294967296}]})", "m_eObjectType"},
        {std::string(200, '[') + std::string(200, ']'), "not JSON"},
        // Limits: each names the entry and the limit it broke.
        {Stage(std::vector<nlohmann::json>(121, Entry(0, "Thorn", 0, 0))),
         "m_ObjectParentList: 121 entries, more than the 120 a stage may have"},
        // Overlapping barrels are what brings the physics down soonest.
        {Stage(std::vector<nlohmann::json>(33, Entry(kGoal, "Beerbarrel", 0, 0))),
         "m_ObjectParentList[32]: a target more than the 32 a stage may have"},
        {Stage({Entry(kFloor, "LongFloor", 3e38f, 0)}),
         "m_ObjectParentList[0].fx: 3e+38, expected -100 to 100 world units"},
        {Stage({Entry(kFloor, "LongFloor", 0, -100.5f)}),
         "m_ObjectParentList[0].fy: -100.5, expected -100 to 100"},
        {Stage({Entry(kFloor, "LongFloor", 0, 0, 720.0f)}),
         "m_ObjectParentList[0].fRot: 720, expected -360 to 360 degrees"},
        {Stage({Moving("MovingFloor", 0, 0, 1e9f, 0)}), "m_ObjectParentList[0].m_MovingPoints[1].x: 1e+09"},
        {Stage({}, 3, 0.0f), "fCameraSizeX: 0, expected 1 to 20000 pixels"},
        {Stage({}, 3, -5.0f), "fCameraSizeX: -5"},
        {Stage({}, 3, 3e38f), "fCameraSizeX: 3e+38"},
        {Stage(std::vector<nlohmann::json>(5, Entry(kCannon, "", -10, -5))),
         "m_ObjectParentList[4]: a launcher more than the 4 a stage may have"},
        {Stage({Entry(kFloor, std::string(300000, 'x'), 0, 0)}), "300"},
    };
    for (const Bad& c : cases)
    {
        // Cut to 60 characters because one of the texts holds a name of 300000 letters.
        SCOPED_TRACE(c.text.substr(0, 60));
        Debug::ClearCapture();
        EXPECT_FALSE(Loader().OnLoadStageObject(c.text, "Data/Stage0/Broken"));
        // Exactly one line per refusal. This is an ASSERT because the next checks index the first
        // line.
        ASSERT_EQ(Debug::Captured().size(), 1u);
        EXPECT_NE(Debug::Captured()[0].find("Data/Stage0/Broken"), std::string::npos) << Debug::Captured()[0];
        EXPECT_NE(Debug::Captured()[0].find(c.reason), std::string::npos) << Debug::Captured()[0];
        EXPECT_EQ(StageObjects(Registry()), shown);
        EXPECT_EQ(ActiveOnStage(), active);
        EXPECT_EQ(world->ballManager->CanThrowBallCount(), balls);
        EXPECT_EQ(starts, 1);
    }
    // The continue still reads the stage that is shown.
    Loader().OnReTryGame();
    // One ball more than before shows that no refused text replaced the stage data the continue
    // reads. The cast avoids comparing signed with unsigned.
    EXPECT_EQ(Registry().OnGetBallObjects()->size(), static_cast<size_t>(balls) + 1);
}

// Stages from the content are refused whole, before anything is cleared, when they could not be
// played as their author made them.
TEST_F(ObjectLoadManagerTest, AContentStageWithoutALauncherATargetOrAPieceIsRefusedWhole)
{
    // Loaded while the root still points at the real content; the folder made below holds nothing
    // but the broken stages.
    ASSERT_TRUE(Loader().OnLoadStageObject(0, 1));
    const std::set<GameObjectParent*> shown = StageObjects(Registry());
    TempFolder content;
    const std::filesystem::path folder = content.Path() / "Data" / "Stage0";
    std::filesystem::create_directories(folder);
    const nlohmann::json launcher = Entry(kCannon, "", -10, -5);
    const nlohmann::json barrel = Entry(kGoal, "Beerbarrel", 5, 0);
    struct Case
    {
        std::string text;
        const char* reason;
    };
    // Each stage lacks just one thing, so the reason is unambiguous: the third has both a launcher
    // and a target. The escape character in its name is expected in the log as the four visible
    // characters \x1b, not as a raw control byte.
    const Case cases[] = {
        {Stage({Entry(kFloor, "LongFloor", 0, -6.6f), barrel}), "no launcher entry"},
        {Stage({Entry(kFloor, "LongFloor", 0, -6.6f), launcher}), "no target entry"},
        {Stage({launcher, barrel, Entry(kFloor, "NoSuch\x1bPiece", 0, -6.6f)}),
         "m_ObjectParentList[2].strName: no template named \"NoSuch\\x1bPiece\""},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // The file is named after the case index, so stage number i loads case i. The temporary
        // stream closes at the end of the statement, so the text is on disk before it is read.
        std::ofstream(folder / ("StageData0-" + std::to_string(i) + ".json")) << cases[i].text;
    }
    Resources::SetRoot(content.Path());
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].reason);
        Debug::ClearCapture();
        // The numbered form is the strict one. Other tests here pass the text form stages with no
        // launcher, no target or an unknown piece, and it accepts them.
        EXPECT_FALSE(Loader().OnLoadStageObject(0, static_cast<int>(i)));
        ASSERT_EQ(Debug::Captured().size(), 1u);
        EXPECT_NE(
            Debug::Captured()[0].find("stage Data/Stage0/StageData0-" + std::to_string(i) + " refused: "),
            std::string::npos)
            << Debug::Captured()[0];
        EXPECT_NE(Debug::Captured()[0].find(cases[i].reason), std::string::npos) << Debug::Captured()[0];
        EXPECT_EQ(StageObjects(Registry()), shown);
    }
    // The root is static, so it is put back before the temporary folder goes out of scope and
    // other tests load content.
    Resources::SetRoot({});
}

TEST_F(ObjectLoadManagerTest, EntriesWithoutAHandlerOrATemplateAreSkippedWithALineEach)
{
    ASSERT_TRUE(Loader().OnLoadStageObject(
        Stage({Entry(kFloor, "LongFloor", 0, -6.6f),
               Entry(1, "LongFloor", 1, 1),   // Ball: no handler of its own
               Entry(7, "ShortFloor", 2, 2),  // Multiplemissile
               Entry(42, "ShortFloor", 3, 3), // no kind at all
               Entry(kFloor, "NoSuchPiece", 4, 4), Entry(kGoal, "Beerbarrel", 5, 5)},
              0),
        "Data/Stage0/Odd"));
    // Only entry 0 counts as a Floor: the other floor pieces are listed under kinds without a
    // handler or under a name without a template.
    EXPECT_EQ(Registry().OnFindGameObjects(ObjectType::Floor)->size(), 1u);
    EXPECT_EQ(Registry().OnGetBrokeObjects()->size(), 1u);
    // Six entries less the four skipped leave the long floor and the barrel. The ball count is 0,
    // so no balls come into it.
    EXPECT_EQ(ActiveOnStage(), 2u);
    EXPECT_TRUE(Debug::HasLineContaining("Data/Stage0/Odd entry 1: kind 1 has no handler"));
    EXPECT_TRUE(Debug::HasLineContaining("Data/Stage0/Odd entry 2: kind 7 has no handler"));
    EXPECT_TRUE(Debug::HasLineContaining("Data/Stage0/Odd entry 3: kind 42 has no handler"));
    EXPECT_TRUE(Debug::HasLineContaining("Data/Stage0/Odd entry 4: no template named \"NoSuchPiece\""));
    // Two of the skipped entries name ShortFloor, yet all five copies are idle: a skipped entry
    // keeps no copy from the pool.
    EXPECT_EQ(world->pool->IdleCount("ShortFloor"), 5);
}

TEST_F(ObjectLoadManagerTest, TheBackgroundTakesTheStageLookAndTheThemesMusic)
{
    // The process is told the theme and stage before the load, so that it and the loader agree on
    // theme 1, stage 0.
    world->process->SetStageInStage({1, 0});
    ASSERT_TRUE(Loader().OnLoadStageObject(1, 0));
    EXPECT_EQ(world->map->ObjectRenderer()->Sprite(), "Map/1");
    EXPECT_EQ(world->map->ObjectSound()->Clip(), "Sounds/Music/Park");
    EXPECT_TRUE(world->map->ObjectSound()->IsPlaying());
    // Back to the menu through the stage process's quit callbacks.
    world->process->GameQuit().Invoke();
    // The test never calls the map itself, so the menu picture and the silence can only come from
    // what is subscribed to the quit delegate.
    EXPECT_EQ(world->map->ObjectRenderer()->Sprite(), "Map/Menu");
    EXPECT_FALSE(world->map->ObjectSound()->IsPlaying());
}
} // namespace
