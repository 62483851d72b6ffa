/*
 * Builds a stage from its JSON text. The OnLoadStageObject forms first read and check the text
 * into m_MapData; OnLoadMap then clears the old stage, sets up background and camera, sends each
 * entry to the handler for its kind, attaches riders to moving floors and starts the player's
 * launch cycle. Pieces come out of the object pool and enter the registry through OnInitObject;
 * clearing uses the registry to find them and return them to the pool. m_MapData is kept after the
 * load, because OnReTryGame reuses its launcher entry to add one ball.
 */
#include "world/ObjectLoadManager.h"

#include "camera/CameraManager.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "world/CannonInterface.h"
#include "world/IBrokenPotInBat.h"
#include "world/IMovingfloorObject.h"
#include "world/IMummyBat.h"
#include "world/MapManager.h"
#include "world/ObjectLoadHost.h"
#include "world/ObjectPool.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lGameProcessData.h"
#include "world/lPlayerBallManager.h"
#include "world/lPlayerInputManager.h"
#include "world/lPlayerInventoryManager.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerManager.h"
#include "world/lSuccessManager.h"

TS_REGISTER(ObjectLoadManager, Behaviour,
            [](TypeBuilder<ObjectLoadManager>& t)
            {
                t.Field("m_strStageFolderData", &ObjectLoadManager::m_strStageFolderData)
                    .Field("m_strStageData", &ObjectLoadManager::m_strStageData)
                    .Field("m_PlayerManager", &ObjectLoadManager::m_PlayerManager)
                    .Field("m_Parent", &ObjectLoadManager::m_Parent);
            })

namespace
{
const std::vector<std::string> kTextExtensions = {".json", ".txt"};

Vector3 MuzzleOf(GameObjectParent* launcher)
{
    // Reads the muzzle where it is now, so the launcher must be non-null and already placed and
    // rotated.
    auto* cannon = dynamic_cast<CannonInterface*>(launcher);
    Node* muzzle = cannon != nullptr ? cannon->ShotTransform() : nullptr;
    // A launcher template without a muzzle still gets its balls, at its own position.
    return muzzle != nullptr ? muzzle->Position() : launcher->GetNode()->Position();
}
} // namespace

// ---------------------------------------------------------------- loading forms

lPlayerManager* ObjectLoadManager::Player() const
{
    // The player set in the scene wins and the stage context is the fallback; that can be null
    // too, so callers test the result.
    lPlayerManager* player = m_PlayerManager.Get();
    return player != nullptr ? player : StageContext::Player();
}

std::string ObjectLoadManager::StageResourceName(int ThemaIdx, int iStageIdx) const
{
    // For theme 1 and stage 3 the name is the folder prefix, "1/", the file prefix and then "1-3".
    const std::string folder = m_strStageFolderData + std::to_string(ThemaIdx) + "/";
    return folder + m_strStageData + std::to_string(ThemaIdx) + "-" + std::to_string(iStageIdx);
}

// Returns false and leaves m_MapData as it was when parsing or a check fails. The flag whole adds
// the playability and template checks; without it the text only has to parse.
bool ObjectLoadManager::OnReadStage(std::string_view text, std::string_view resourceName, bool whole)
{
    // Read and check everything first: a refused text must not cost the player the stage on screen.
    std::string error;
    auto map = MapData::FromJsonText(text, error);
    if (map != nullptr && whole)
    {
        error = map->CheckPlayable();
    }
    // A piece whose template is missing would leave a stage that is not the one its author made
    // (without its floors a ball falls through; without its targets it is cleared at once).
    for (size_t i = 0; whole && map != nullptr && error.empty() && StageContext::Pool() != nullptr &&
                       i < map->m_ObjectParentList.size();
         ++i)
    {
        const JsonObjectParent& e = map->m_ObjectParentList[i];
        // These four kinds are placed by the entry's own name. A launcher entry is not checked,
        // because the launcher and its balls take their names from the player's selection.
        const bool named =
            e.m_eObjectType == ObjectType::ObstructionObject || e.m_eObjectType == ObjectType::Floor ||
            e.m_eObjectType == ObjectType::GoalInObject || e.m_eObjectType == ObjectType::PuzzleObject;
        // A count of zero passes; only a negative one is treated as a missing template.
        if (named && StageContext::Pool()->IdleCount(e.ObjectName()) < 0)
        {
            error = "m_ObjectParentList[" + std::to_string(i) +
                    "].strName: " + StageContext::Pool()->WhyMissing(e.ObjectName());
        }
    }
    if (map == nullptr || !error.empty())
    {
        Debug::LogError("ObjectLoadManager: stage " + Storage::Printable(resourceName) +
                        " refused: " + error);
        return false;
    }
    // Nothing before this point has changed the loader's state; from here the previous stage's
    // data is gone.
    m_MapData = std::move(map);
    m_strLoadingStage = resourceName;
    return true;
}

void ObjectLoadManager::OnSetLoadCompleteDelegate()
{
    // Emptied first, so that PlayerLoad does not also invoke the hand-over of an earlier load.
    m_LoadCompleteDelegate = OnVoidDelegate{};
    lPlayerManager* player = Player();
    if (lPlayerLoadManager* load = player != nullptr ? player->lPlayerLoadManager() : nullptr)
    {
        load->AddLoadComplete(m_LoadCompleteDelegate);
    }
}

bool ObjectLoadManager::OnLoadStageObject()
{
    auto names = Resources::ListFolder("Data", kTextExtensions);
    if (names.empty())
    {
        Debug::LogError("ObjectLoadManager: stage Data refused: the folder holds no stage text");
        return false;
    }
    auto text = Resources::LoadText(names.front());
    if (!text || !OnReadStage(*text, names.front(), true))
    {
        // A failed OnReadStage has already logged its reason, so only an unreadable text is
        // reported here.
        if (!text)
        {
            Debug::LogError("ObjectLoadManager: stage " + names.front() + " refused: cannot be read");
        }
        return false;
    }
    OnSetLoadCompleteDelegate();
    OnLoadMap();
    return true;
}

// fromContent decides whether the full checks apply. Without them a text can name a template that
// does not exist; that piece is then skipped with a warning while the rest of the stage loads.
bool ObjectLoadManager::OnLoadStageObject(std::string_view Json, std::string_view resourceName,
                                          bool fromContent)
{
    if (!OnReadStage(Json, resourceName, fromContent))
    {
        return false;
    }
    OnSetLoadCompleteDelegate();
    OnLoadMap();
    return true;
}

bool ObjectLoadManager::OnLoadStageObject(int ThemaIdx, int iStageIdx)
{
    // The stage screen knows how many stages the open theme offers; without one, the theme's folder does.
    int stageCount =
        ObjectLoadHost::Current() != nullptr ? ObjectLoadHost::Current()->StageCount(ThemaIdx) : -1;
    if (stageCount < 0)
    {
        stageCount = static_cast<int>(
            Resources::ListFolder(m_strStageFolderData + std::to_string(ThemaIdx), kTextExtensions).size());
    }
    // Valid indexes run from 0 to stageCount - 1: with 20 stages, 19 loads, while 20 returns false
    // with nothing logged and the current stage kept.
    if (iStageIdx < 0 || iStageIdx >= stageCount)
    {
        return false;
    }
    const std::string name = StageResourceName(ThemaIdx, iStageIdx);
    auto text = Resources::LoadText(name);
    if (!text)
    {
        Debug::LogError("ObjectLoadManager: stage " + name + " refused: missing");
        return false;
    }
    if (!OnReadStage(*text, name, true))
    {
        return false;
    }
    // Restart and next stage keep the hand-over of the previous load; a first load by number has
    // none to keep and would never start its launch cycle.
    if (!m_LoadCompleteDelegate.HasTargets())
    {
        OnSetLoadCompleteDelegate();
    }
    OnLoadMap();
    return true;
}

// ---------------------------------------------------------------- OnLoadMap

void ObjectLoadManager::OnLoadMap()
{
    // Listeners are told before anything is cleared, while the previous stage's pieces are still
    // in place.
    if (m_GameStartDelegate.HasTargets())
    {
        m_GameStartDelegate.Invoke();
    }
    lGameProcessData* process = StageContext::ProcessData();
    if (process != nullptr && process->lSuccessManager() != nullptr)
    {
        // An empty delegate replaces the callback of the previous stage, so that it does not carry
        // over into this one.
        process->lSuccessManager()->SetBallEndFuction(OnVoidDelegate{});
    }
    if (process != nullptr)
    {
        process->SetbEnableReTryGame(true);
    }
    // Has to come before any entry is placed: it returns the old pieces to the pool, where this
    // stage can take them again, and empties the registry that the handlers are about to fill.
    OnDeleteObject();
    OnMapObjectInit();

    auto& entries = m_MapData->m_ObjectParentList;
    // The index is a member so that OnTakeObject can name the entry in its warning.
    for (m_iLoadingEntry = 0; m_iLoadingEntry < entries.size(); ++m_iLoadingEntry)
    {
        JsonObjectParent& entry = entries[m_iLoadingEntry];
        switch (entry.m_eObjectType)
        {
        case ObjectType::ObstructionObject:
            ObjectFuction = &ObjectLoadManager::OnObstructionObjectInit;
            break;
        case ObjectType::Floor:
            ObjectFuction = &ObjectLoadManager::OnFloorObjectInit;
            break;
        case ObjectType::GoalInObject:
            ObjectFuction = &ObjectLoadManager::OnGoalInObjectInit;
            break;
        case ObjectType::Cannon:
            ObjectFuction = &ObjectLoadManager::OnCannonObjectInit;
            break;
        case ObjectType::PuzzleObject:
            ObjectFuction = &ObjectLoadManager::OnPuzzleObjectInit;
            break;
        default:
            // A kind with no handler of its own is skipped: handing it to the previous entry's
            // handler would place an object the stage never asked for.
            ObjectFuction = nullptr;
            Debug::LogWarning("ObjectLoadManager: stage " + m_strLoadingStage + " entry " +
                              std::to_string(m_iLoadingEntry) + ": kind " +
                              std::to_string(static_cast<int>(entry.m_eObjectType)) +
                              " has no handler, skipped");
            continue;
        }
        (this->*ObjectFuction)(entry);
    }

    // Riders are matched only after the dispatch, because a floor can stand earlier in the list
    // than the object it carries. A floor takes at most one rider per load, the nearest in reach.
    // An object that is nearest to two floors ends up under the later one, since the second
    // attachment replaces the first.
    for (auto& floor : m_MovingObject)
    {
        GameObjectParent* moving = floor.Get();
        if (moving == nullptr)
        {
            continue;
        }
        const Vector3 at = moving->GetNode()->Position();
        for (auto& rider : m_HasParentObject)
        {
            GameObjectParent* r = rider.Get();
            // A floor never rides itself, nor anything that carries it: either would loop the tree.
            if (r == nullptr || r == moving || moving->GetNode()->IsChildOf(r->GetNode()))
            {
                continue;
            }
            if (OnDetermineIsParent(r->GetNode()->Position(), at))
            {
                m_OnCheckParentObjects.push_back(rider);
            }
        }
        OnObjectistheparent(moving);
        if (auto* floorObject = dynamic_cast<IMovingfloorObject*>(moving))
        {
            // Started after its rider is attached, so that the rider goes along from the first
            // step.
            floorObject->OnStartMoving();
        }
    }
    // Both lists describe this load only; entries left in them would be matched against the next
    // stage's pieces.
    m_MovingObject.clear();
    m_HasParentObject.clear();

    PlayerLoad();
    if (ObjectLoadHost::Current() != nullptr)
    {
        ObjectLoadHost::Current()->OnInGameUIAtive(true);
    }
}

// Attaches the nearest collected candidate and empties the list for the next floor. With no
// candidate the floor simply moves alone.
void ObjectLoadManager::OnObjectistheparent(GameObjectParent* movingFloor)
{
    if (m_OnCheckParentObjects.empty())
    {
        return;
    }
    const Vector3 at = movingFloor->GetNode()->Position();
    GameObjectParent* nearest = nullptr;
    float best = 0.0f;
    for (auto& candidate : m_OnCheckParentObjects)
    {
        // Used without a null test because OnLoadMap tested these handles just before collecting
        // them.
        GameObjectParent* c = candidate.Get();
        const Vector3 d = c->GetNode()->Position() - at;
        // Squared distances are enough to compare: offsets (1, 2) and (2, 0) give 5 and 4, so the
        // second is nearer and no square root is needed.
        const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
        if (nearest == nullptr || sqr < best) // strict: on a tie the earlier candidate stays
        {
            nearest = c;
            best = sqr;
        }
    }
    nearest->GetNode()->SetParent(movingFloor->GetNode(), true);
    m_OnCheckParentObjects.clear();
}

void ObjectLoadManager::PlayerLoad()
{
    lPlayerManager* player = Player();
    if (player != nullptr && player->lPlayerBallManager() != nullptr)
    {
        // Set before the hand-over below, so that the launch cycle starts with this stage's count.
        player->lPlayerBallManager()->SetCanThrowBallCount(m_MapData->iBallCount);
    }
    m_LoadCompleteDelegate.Invoke();
    if (StageContext::Registry() != nullptr)
    {
        StageContext::Registry()->BallListInput().Invoke();
    }
}

void ObjectLoadManager::RetryPlayerLoad()
{
    lPlayerManager* player = Player();
    // The counterpart of PlayerLoad for an added ball: it tells only the input manager, and
    // neither sets the ball count nor invokes the load-complete hand-over again.
    if (player != nullptr && player->lPlayerInputManager() != nullptr)
    {
        player->lPlayerInputManager()->OnRetryBall();
    }
}

// ---------------------------------------------------------------- clearing

void ObjectLoadManager::OnDeleteObject()
{
    if (OnTrailBuffEnd.HasTargets())
    {
        // Invoked while the old pieces are still registered and not yet back in the pool.
        OnTrailBuffEnd.Invoke();
    }
    ObjectfindManager* registry = StageContext::Registry();
    if (registry != nullptr && StageContext::Pool() != nullptr)
    {
        // The background's kind is not in this list: it is no pooled piece and stays in place for
        // the next stage, where OnMapObjectInit looks it up again.
        for (ObjectType kind : {ObjectType::Ball, ObjectType::ObstructionObject, ObjectType::Floor,
                                ObjectType::GoalInObject, ObjectType::Cannon, ObjectType::PuzzleObject})
        {
            if (ObjectList* list = registry->OnFindGameObjects(kind))
            {
                // Iterates over a copy, so the loop stays valid even if pooling a piece changes
                // the registry's list.
                const ObjectList snapshot = *list;
                for (const auto& h : snapshot)
                {
                    StageContext::Pool()->PoolObject(h.Get());
                }
            }
        }
    }
    OnPlayerUIUnAtive();
    if (registry != nullptr)
    {
        // Emptied after the loop, which finds the pieces to return through these very lists.
        registry->OnResetObject();
    }
}

void ObjectLoadManager::OnPlayerUIUnAtive()
{
    if (ObjectLoadHost::Current() != nullptr)
    {
        ObjectLoadHost::Current()->OnBallUIUnAtive(m_BallAngleUI, m_BallTextUI, m_BallPowerUI);
    }
    lPlayerManager* player = Player();
    if (player != nullptr && player->lPlayerInputManager() != nullptr)
    {
        player->lPlayerInputManager()->OnStopPlayerInputKey();
    }
}

void ObjectLoadManager::OnMapObjectInit()
{
    ObjectInterface* map =
        StageContext::Registry() != nullptr ? StageContext::Registry()->OnFindMapObject() : nullptr;
    // The cast yields null both for a missing map and for one of another class, so a single test
    // covers both.
    auto* background = dynamic_cast<MapManager*>(map);
    if (background != nullptr)
    {
        // The stage level picks the sprite, 3 giving "Map/3". The same call hides the menu
        // patterns and starts the theme's music.
        background->OnInitMap("Map/" + std::to_string(m_MapData->iStageLevel));
    }
    else
    {
        Debug::LogWarning("ObjectLoadManager: no stage background registered");
    }
    if (StageContext::Camera() != nullptr)
    {
        StageContext::Camera()->OnStopCamera(); // the new framing is the camera's to start from
    }
    if (Camera* camera = Camera::Main())
    {
        // An exact comparison: only a width equal to kTallViewWidth selects the tall view, and any
        // other value gets the normal one.
        const bool tall = m_MapData->fCameraSizeX == kTallViewWidth;
        camera->SetOrthographicSize(tall ? kTallCameraSize : m_CameraSize);
        camera->GetNode()->SetPosition({0.0f, tall ? kTallCameraY : 0.0f, -10.0f});
        // The background fills the view whichever view the stage asks for.
        if (background != nullptr)
        {
            // A view 1.2 times the normal size gives k = 1.2. The normal view gives 1, which also
            // undoes the scale that a tall stage left behind.
            const float k = camera->OrthographicSize() / m_CameraSize;
            background->GetNode()->SetLocalScale({k, k, 1.0f});
            background->GetNode()->SetPosition({0.0f, tall ? kTallCameraY : 0.0f, 0.0f});
        }
    }
}

// ---------------------------------------------------------------- handlers

GameObjectParent* ObjectLoadManager::OnTakeObject(const std::string& name)
{
    GameObjectParent* obj = StageContext::Pool() != nullptr ? StageContext::Pool()->GetObject(name) : nullptr;
    if (obj == nullptr)
    {
        // The rest of the stage still loads: one missing piece should not cost the whole stage.
        Debug::LogWarning(
            "ObjectLoadManager: stage " + m_strLoadingStage + " entry " + std::to_string(m_iLoadingEntry) +
            ": " +
            (StageContext::Pool() != nullptr ? StageContext::Pool()->WhyMissing(name) : "no object pool") +
            ", skipped");
    }
    return obj;
}

void ObjectLoadManager::OnGameObjectInit(const JsonObjectParent& entry, Node* node)
{
    node->SetParent(m_Parent.Get(), true);
    node->SetPosition({entry.fx, entry.fy, 0.0f});
    // Only z comes from the stage; x and y keep the rotation the node already has.
    Vector3 rotation = node->EulerAngles();
    rotation.z = entry.fRot;
    node->SetEulerAngles(rotation);
    // Activated last, so that code running on activation finds the new position and rotation, not
    // those of the piece's last use.
    node->SetActive(true);
}

void ObjectLoadManager::OnObstructionObjectInit(JsonObjectParent& entry)
{
    GameObjectParent* obj = OnTakeObject(entry.ObjectName());
    if (obj == nullptr)
    {
        return;
    }
    OnGameObjectInit(entry, obj->GetNode());
    // The node's name decides the extra setup, so a template's name must contain the matching
    // text. The first match wins: a name that contains strCheckMoving is handled as a moving floor
    // even if it also contains strBat.
    const std::string& name = obj->GetNode()->Name();
    if (name.find(strCheckMoving) != std::string::npos)
    {
        if (auto* moving = dynamic_cast<IMovingfloorObject*>(obj))
        {
            // Remembered for the rider pass in OnLoadMap, which also starts the floor; here it
            // only receives its points.
            m_MovingObject.emplace_back(obj);
            moving->OnInitMovingVariable(entry.m_MovingPoints);
        }
    }
    else if (name.find(strBat) != std::string::npos)
    {
        // An entry without points has nothing to give the bat; it keeps still instead of failing.
        auto* bat = dynamic_cast<IMummyBat*>(obj);
        if (bat != nullptr && entry.m_HasVariableList)
        {
            bat->OnSetPoints(*entry.m_HasVariableList);
        }
    }
    else if (name.find(strBrokenPotHasBat) != std::string::npos)
    {
        auto* pot = dynamic_cast<IBrokenPotInBat*>(obj);
        if (pot != nullptr && entry.m_HasVariableList)
        {
            pot->OnSetHasMummyBat(*entry.m_HasVariableList);
        }
    }
    if (entry.m_bHasParent)
    {
        // A moving floor can be in both lists, as it may itself ride another floor; OnLoadMap
        // therefore leaves the floor out of its own candidates.
        m_HasParentObject.emplace_back(obj);
    }
    // Runs after the points are handed over, so that an override of OnInitObject can already use
    // them.
    obj->OnInitObject();
}

void ObjectLoadManager::OnFloorObjectInit(JsonObjectParent& entry)
{
    GameObjectParent* obj = OnTakeObject(entry.ObjectName());
    if (obj == nullptr)
    {
        return;
    }
    OnGameObjectInit(entry, obj->GetNode());
    if (entry.m_bHasParent)
    {
        m_HasParentObject.emplace_back(obj);
    }
    obj->OnInitObject();
}

void ObjectLoadManager::OnGoalInObjectInit(JsonObjectParent& entry)
{
    // Targets are placed just like floors. What sets them apart in the registry is the kind that
    // OnInitObject takes from the node's tag, not the handler.
    OnFloorObjectInit(entry);
}

void ObjectLoadManager::OnPuzzleObjectInit(JsonObjectParent& entry)
{
    OnFloorObjectInit(entry);
}

void ObjectLoadManager::OnCannonObjectInit(JsonObjectParent& entry)
{
    lPlayerManager* player = Player();
    const LauncherType skin = player != nullptr && player->lPlayerInventoryManager() != nullptr
                                  ? player->lPlayerInventoryManager()->SelecetLauncher()
                                  : LauncherType::NormalLauncher;
    // The entry supplies only the place and rotation; the template comes from the player's
    // selected launcher, or the normal one when there is no inventory.
    GameObjectParent* launcher = OnTakeObject(std::string(ToName(skin)));
    if (launcher == nullptr)
    {
        return;
    }
    OnGameObjectInit(entry, launcher->GetNode());
    launcher->OnInitObject();
    const Vector3 muzzle = MuzzleOf(launcher);
    // The entry now holds the muzzle's place instead of the launcher's, because OnBallObjectInit
    // reads it from there. With the launcher at (-6, -3) and its muzzle at (-5, -2.5), the balls
    // start at (-5, -2.5). The entry is a reference, so this changes m_MapData itself.
    entry.fx = muzzle.x;
    entry.fy = muzzle.y;
    OnBallObjectInit(entry);
}

void ObjectLoadManager::OnBallObjectInit(JsonObjectParent& entry)
{
    lPlayerManager* player = Player();
    const BallType skin = player != nullptr && player->lPlayerInventoryManager() != nullptr
                              ? player->lPlayerInventoryManager()->SelectBallType()
                              : BallType::NormalBall;
    const std::string name(ToName(skin));
    // All balls get the same place and rotation; a count of zero or less adds none.
    for (int i = 0; i < m_MapData->iBallCount; ++i)
    {
        GameObjectParent* ball = OnTakeObject(name);
        if (ball == nullptr)
        {
            // Stops instead of going on, since the next round would ask the pool for the same
            // name.
            return;
        }
        OnGameObjectInit(entry, ball->GetNode());
        ball->OnInitObject();
    }
}

void ObjectLoadManager::OnOneBallObjectInit(JsonObjectParent& entry)
{
    ObjectList* launchers =
        StageContext::Registry() != nullptr ? StageContext::Registry()->OnGetCannonObjects() : nullptr;
    GameObjectParent* launcher = nullptr;
    // Takes the first handle that still resolves; an absent list, or one with only dead handles,
    // leaves launcher null.
    for (size_t i = 0; launchers != nullptr && i < launchers->size() && launcher == nullptr; ++i)
    {
        launcher = (*launchers)[i].Get();
    }
    if (launcher == nullptr)
    {
        Debug::LogWarning("ObjectLoadManager: no launcher registered for the extra ball");
        return;
    }
    lPlayerManager* player = Player();
    const BallType skin = player != nullptr && player->lPlayerInventoryManager() != nullptr
                              ? player->lPlayerInventoryManager()->SelectBallType()
                              : BallType::NormalBall;
    entry.strName = std::string(ToName(skin));
    // Read again rather than taken from the entry, since the muzzle may have moved since the load.
    const Vector3 muzzle = MuzzleOf(launcher);
    entry.fx = muzzle.x;
    entry.fy = muzzle.y;
    GameObjectParent* ball = OnTakeObject(*entry.strName);
    if (ball == nullptr)
    {
        return;
    }
    OnGameObjectInit(entry, ball->GetNode());
    ball->OnInitObject();
}

// ---------------------------------------------------------------- continue

void ObjectLoadManager::OnReTryGame()
{
    if (StageContext::ProcessData() != nullptr)
    {
        StageContext::ProcessData()->SetbEnableReTryGame(false);
    }
    // Null until a stage has been accepted, in which case there is nothing to continue.
    if (m_MapData == nullptr)
    {
        return;
    }
    for (auto& entry : m_MapData->m_ObjectParentList)
    {
        // The first launcher entry is enough: returning after it means one extra ball even if the
        // stage lists two launchers. A stage without a launcher entry gets none.
        if (entry.m_eObjectType == ObjectType::Cannon)
        {
            ObjectFuction = &ObjectLoadManager::OnOneBallObjectInit;
            (this->*ObjectFuction)(entry);
            RetryPlayerLoad();
            return;
        }
    }
}
