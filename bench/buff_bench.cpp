// A stage with buffs in flight: the trajectory trail laying its dots behind the ball, the ball split
// into four multiple-missile copies, and the homing missile on its way, all at once. Measured over
// the frames from the split until the ball's flight ends:
// - buff_frame_to_box2d_ratio: the whole game frame against the Box2D steps inside it, by time
//   within the run (the best of a few rounds), to set beside game_r_*;
// - buff_flight_allocs: heap allocations on the frame's thread summed over the frames in flight;
//   buff_flight_end_allocs those of the frame the flight ends in (the next ball is readied then).
// The stage is a flat one of the bench's own, so the measurement does not move with the content.

#include "AllocationCounter.h"
#include "Figures.h"
#include "buffs/BuffItemObject.h"
#include "buffs/HomingMissileItem.h"
#include "buffs/MultiMissiles.h"
#include "buffs/TrailtrailItem.h"
#include "buffs/TripletObject.h"
#include "data/PlayerSaveStore.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Template.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "launch/lBallManager.h"
#include "launch/lBallMoveManager.h"
#include "world/ItemObjectPool.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectfindManager.h"
#include "world/lPlayerInventoryManager.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace
{
nlohmann::json Entry(const char* name, int type, float x, float y)
{
    nlohmann::json zero = {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}};
    return {{"fx", x},
            {"fy", y},
            {"fRot", 0.0},
            {"strName", name},
            {"m_eObjectType", type},
            {"m_MovingPoints", {zero, zero}},
            {"m_bHasParent", false},
            {"m_bHasVariable", false},
            {"m_HasVariableList", nullptr}};
}

// A launcher, a long floor with a wall of stones to bounce in, and two barrels: the homing missile
// breaks the first, the second stands out of reach so the flight ends by itself.
std::string Stage()
{
    nlohmann::json list = {Entry("NormalLauncher", 4, -10.5f, -5.65f)};
    for (float x : {-8.8f, 0.0f, 8.8f})
    {
        list.push_back(Entry("LongFloor", 2, x, -6.6f));
    }
    list.push_back(Entry("Beerbarrel", 3, 2.0f, -5.5f));
    list.push_back(Entry("Beerbarrel", 3, 12.0f, 6.5f));
    nlohmann::json stage = {{"m_ObjectParentList", list},
                            {"iStageLevel", 0},
                            {"iInStageLevel", 0},
                            {"fCameraSizeX", 2560.0},
                            {"fCameraSizeY", 1440.0},
                            {"strMapTextureName", nullptr},
                            {"iBallCount", 3}};
    return stage.dump();
}

struct Round
{
    bool ok = false;
    double frameSeconds = 0.0;
    double stepSeconds = 0.0;
    long long frames = 0;
    long long allocs = 0;    // frames in flight
    long long endAllocs = 0; // the frame the ball's flight ends in (the next ball readied)
};

Round Play(const std::filesystem::path& dataDir)
{
    Round round;
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::create_directories(dataDir, ec);
    Storage::SetDataDir(dataDir);
    Random::Seed(1);
    Input::Reset();
    Scene scene;
    std::string error;
    if (GameBoot::LoadMainScene(scene, error) == nullptr || !GameBoot::StartStage(0, 0, error) ||
        !GameProcess::m_lGameProcess->objectLoadManager()->OnLoadStageObject(Stage(), "buff bench stage",
                                                                             true))
    {
        std::fprintf(stderr, "buff_bench: %s\n", error.c_str());
        return round;
    }
    scene.StepFrames(20);
    // Four copies: the scene's two and two more made now, before anything flies.
    Node* multiple =
        ItemObjectPool::Instance->PoolGameObject[static_cast<size_t>(BuffItemType::Multiplemissiles)];
    auto* triplet = multiple->GetComponent<TripletObject>();
    const NodeTemplate* copy = Templates::Load("Player/Missile/MultiMissile");
    for (int i = 0; i < 2 && copy != nullptr; ++i)
    {
        Node* node = scene.Instantiate(*copy, multiple);
        node->SetTag("Multiplemissile");
        node->SetActive(false);
        triplet->m_BallRigidbody.push_back(node->GetComponent<Rigidbody2D>());
        triplet->m_MultiMissiles.push_back(node->GetComponent<MultiMissiles>());
    }
    lPlayerInventoryManager* inventory = PlayerManager::instacne->lPlayerInventoryManager();
    if (!inventory->OnSpendItem(BuffItemType::Orbit_trajectory) ||
        !inventory->OnSpendItem(BuffItemType::Multiplemissiles))
    {
        std::fprintf(stderr, "buff_bench: the items would not start\n");
        return round;
    }
    scene.StepFrames(90); // the banner
    lBallManager* ball = BuffItemObject::FirstBall();
    ball->gameobject()->SetActive(true);
    ball->lBallMove()->OnPushForce(0.8f, 50.0f);
    scene.StepFrames(20);
    Input::QueueMouseButton(0, true, {640.0f, 360.0f});
    scene.StepFrame();
    Input::QueueMouseButton(0, false, {640.0f, 360.0f});
    scene.StepFrame();
    // The homing missile as well, on its way to the first barrel meanwhile.
    Node* homing = ItemObjectPool::Instance->PoolGameObject[static_cast<size_t>(BuffItemType::HomingMissile)];
    homing->GetComponent<HomingMissileItem>()->OnInitObject();

    ObjectList* balls = ObjectfindManager::instance->OnGetBallObjects();
    const size_t before = balls->size();
    PhysicsWorld* world = scene.Physics2D();
    PhysicsWorld::s_measureStep = true;
    world->ResetMeasuredStep();
    for (int f = 0; f < 1200 && balls->size() == before; ++f)
    {
        const auto start = std::chrono::steady_clock::now();
        AllocationCounter::Start();
        scene.StepFrame();
        const long long allocs = AllocationCounter::Stop();
        (balls->size() == before ? round.allocs : round.endAllocs) += allocs;
        round.frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++round.frames;
    }
    round.stepSeconds = world->MeasuredStepSeconds();
    PhysicsWorld::s_measureStep = false;
    auto* trail = ItemObjectPool::Instance->PoolGameObject[0]->GetComponent<TrailtrailItem>();
    round.ok = balls->size() < before && trail->LaidDots() > 50 && round.stepSeconds > 0.0;
    if (!round.ok)
    {
        std::fprintf(stderr, "buff_bench: the flight did not go as planned (%zu balls, %d dots)\n",
                     balls->size(), trail->LaidDots());
    }
    return round;
}
} // namespace

int main()
{
    Debug::SetEcho(false);
    Resources::SetRoot({});
    PlayerSaveStore::s_bWriteBehind = true; // as the game plays
    std::error_code ec;
    const std::filesystem::path dataDir =
        (std::filesystem::exists("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path()) /
        ("tumbleshot-buff-bench-" + std::to_string(::getpid()));
    double best = 0.0;
    long long allocs = 0;
    long long endAllocs = 0;
    long long frames = 0;
    for (int i = 0; i < 5; ++i)
    {
        const Round r = Play(dataDir);
        if (!r.ok)
        {
            std::filesystem::remove_all(dataDir, ec);
            return 1;
        }
        const double ratio = r.frameSeconds / r.stepSeconds;
        best = i == 0 ? ratio : std::min(best, ratio);
        if (i == 0)
        {
            allocs = r.allocs;
            endAllocs = r.endAllocs;
            frames = r.frames;
        }
    }
    std::filesystem::remove_all(dataDir, ec);
    std::printf("buff flight: %lld frames with a trail, four copies and a homing missile\n", frames);
    Figures::Report("buff_frame_to_box2d_ratio", best, "ratio");
    Figures::Report("buff_flight_allocs", static_cast<double>(allocs), "allocs");
    Figures::Report("buff_flight_end_allocs", static_cast<double>(endAllocs), "allocs");
    Figures::PrintAll();
    return 0;
}
