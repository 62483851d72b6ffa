/*
 * Sets up the launcher for a stage and applies its ability. OnInitObject registers the launcher
 * and subscribes OnBuffInit to the load manager's start event; when that fires, the ability
 * becomes buffs from the item pool, an extra ball from the object pool, or both. The buffs taken
 * stay in m_BuffItem, which OnReLoadBuff goes through again and OnDisable gives back to the pool.
 */
#include "launch/ConnonManager.h"

#include "engine/Debug.h"
#include "engine/Node.h"
#include "launch/BallManager.h"
#include "launch/lBallStateManager.h"
#include "launch/lLaunchUI.h"
#include "pets/PetManager.h"
#include "world/BuffItemInterface.h"
#include "world/ItemObjectPool.h"
#include "world/ObjectPool.h"
#include "world/StageContext.h"
#include "world/lPlayerInputManager.h"
#include "world/lPlayerInventoryManager.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerManager.h"

#include <cassert>

TS_REGISTER(ConnonManager, DynamicObject,
            [](TypeBuilder<ConnonManager>& t)
            {
                t.Field("m_Rotaxis", &ConnonManager::m_Rotaxis)
                    .Field("m_ShotTransform", &ConnonManager::m_ShotTransform)
                    .Field("m_TailTransform", &ConnonManager::m_TailTransform)
                    .Field("m_fForce", &ConnonManager::m_fForce)
                    .Field("m_PetTransform", &ConnonManager::m_PetTransform)
                    .Field("m_CannonAbilityType", &ConnonManager::m_CannonAbilityType);
            })

namespace
{
// Where the protractor's read-out sits, from the launcher.
constexpr Vector3 kAngleTextOffset{5.429174f, 0.2701068f, 0.0f};
} // namespace

void ConnonManager::OnInitObject()
{
    // The launcher registers first; its ability set-up comes after.
    DynamicObject::OnInitObject();
    // Taken once, so the read-out's place does not follow a launcher that is moved later.
    vAnglePos = GetNode()->Position() + kAngleTextOffset;
    if (StageContext::Player() != nullptr && StageContext::Player()->lPlayerLoadManager() != nullptr)
    {
        // The ability waits for this event; without a load manager nothing is subscribed.
        StageContext::Player()->lPlayerLoadManager()->OnStartGame().Add(this, &ConnonManager::OnBuffInit);
    }
    if (StageContext::Pets() != nullptr && m_PetTransform != nullptr)
    {
        StageContext::Pets()->OnPetAtive(m_PetTransform->Position());
    }
}

void ConnonManager::OnBuffInit()
{
    switch (m_CannonAbilityType)
    {
    case CannonAbilityType::Cannon_Orbit_trajectory:
        OnCannonBuffInit(BuffItemType::Orbit_trajectory);
        break;
    case CannonAbilityType::Cannon_Protractor:
        OnCannonBuffInit(BuffItemType::Protractor);
        break;
    case CannonAbilityType::Cannon_BallAdd:
        OnBallAddAbilityInit();
        break;
    case CannonAbilityType::Cannon_AllAbility:
        OnBallAddAbilityInit();
        OnCannonBuffInit(BuffItemType::Orbit_trajectory);
        OnCannonBuffInit(BuffItemType::Protractor);
        break;
    case CannonAbilityType::Cannon_None:
        break;
    }
    // Once per stage load.
    if (StageContext::Player() != nullptr && StageContext::Player()->lPlayerLoadManager() != nullptr)
    {
        // The next OnInitObject subscribes again, so a subscription left here could apply the
        // ability twice. When OnStartGame made this call, the removal happens during its own
        // invoke.
        StageContext::Player()->lPlayerLoadManager()->OnStartGame().Remove(this, &ConnonManager::OnBuffInit);
    }
}

void ConnonManager::OnCannonBuffInit(BuffItemType buffItemType)
{
    if (StageContext::ItemPool() == nullptr)
    {
        return;
    }
    BuffItemInterface* item = StageContext::ItemPool()->OnGetPoolItem(buffItemType);
    if (item == nullptr)
    {
        return;
    }
    // Recorded so that OnDisable can give it back; a buff missing from this list would stay out of
    // the pool.
    m_BuffItem.push_back(item);
    // The first argument is true for this first set-up and false when OnReLoadBuff repeats it.
    item->OnInitBuffItem(true, false);
    // The drawer shows "∞" for a buff the launcher has built in.
    if (lUseItemWindow* window = StageContext::Current().ItemWindow())
    {
        window->OnItemButtonInfintyCount(buffItemType);
    }
}

void ConnonManager::OnBallAddAbilityInit()
{
    if (StageContext::Pool() == nullptr || StageContext::Player() == nullptr ||
        StageContext::Player()->lPlayerInventoryManager() == nullptr)
    {
        return;
    }
    // The extra ball is of the type the player has selected, and the pool is asked for it by that
    // type's name.
    const BallType type = StageContext::Player()->lPlayerInventoryManager()->SelectBallType();
    GameObjectParent* object = StageContext::Pool()->GetObject(ToName(type));
    auto* ball = dynamic_cast<BallManager*>(object);
    // Tells two failures apart: an empty pool is only logged, while an object without a
    // BallManager stops a debug build. With asserts compiled out, both end in the log.
    assert((object == nullptr || ball != nullptr) && "the selected ball's template must carry a BallManager");
    if (ball == nullptr)
    {
        Debug::LogError("launcher ability: no ball named " + std::string(ToName(type)) + " in the pool");
        return;
    }
    if (m_ShotTransform != nullptr)
    {
        ball->GetNode()->SetPosition(m_ShotTransform->Position());
    }
    // The getters below return null until this lookup has run.
    if (!ball->Initialized())
    {
        ball->OnInterfaceInitialized();
    }
    if (ball->BallStateManager() != nullptr)
    {
        // Going to idle stops a flight routine that is still running.
        ball->BallStateManager()->ChangeStateDeleget().Invoke(BallState::BallIdle);
    }
    if (StageContext::Player()->lPlayerInputManager() != nullptr)
    {
        // The input manager initialises the ball, which registers it, and then renews the counter.
        StageContext::Player()->lPlayerInputManager()->OnBallOneAdd(ball);
    }
}

void ConnonManager::OnReLoadBuff()
{
    for (BuffItemInterface* item : m_BuffItem)
    {
        item->OnInitBuffItem(false, false);
    }
}

void ConnonManager::OnDisable()
{
    // bInit starts true, so buffs are given back from the second switch-off on.
    if (bInit)
    {
        bInit = false; // the pool's first switch-off after making the copy
        return;
    }
    if (StageContext::ItemPool() != nullptr)
    {
        for (BuffItemInterface* item : m_BuffItem)
        {
            StageContext::ItemPool()->PoolObject(item);
        }
    }
    // The pool owns the items; dropping the pointers keeps a later switch-off from returning them
    // twice.
    m_BuffItem.clear();
}
