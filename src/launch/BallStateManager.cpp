/*
 * Takes a ball from idle through its flight to its end. The push reports BallFlying through the
 * change-state delegate, which starts the Flying routine; that routine counts physics steps and
 * invokes m_EndBallFlying once an end condition holds. The delegate holds the mover's stop and
 * OnEndBall, which enters BallEnd, asks the input manager for the next ball and switches the node
 * off. OnEnable sets the delegate up again and returns the ball to idle, so a ball has to be
 * active before it is pushed.
 */
#include "launch/BallStateManager.h"

#include "data/YieldInstructionCache.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "launch/BallManager.h"
#include "launch/BallMoveManager.h"
#include "world/IBeerbarrel.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerInputManager.h"
#include "world/lPlayerManager.h"

TS_REGISTER(BallStateManager, Behaviour, [](TypeBuilder<BallStateManager>&) {})

namespace
{
constexpr const char* kFlightRoutine = "OnBallState";
}

void BallStateManager::Awake()
{
    m_lBallManager = GetNode()->GetComponent<BallManager>();
    // Cleared first, so a state change reaches OnChangeStateType once even if Awake finds an older
    // target here.
    m_OnChangeStateDeleget.Clear();
    m_OnChangeStateDeleget.Add(this, &BallStateManager::OnChangeStateType);
    if (m_lBallManager != nullptr && !m_lBallManager->Initialized())
    {
        m_lBallManager->OnInterfaceInitialized();
    }
}

void BallStateManager::OnEnable()
{
    // Exactly our two targets: whatever an earlier flight added is dropped.
    m_EndBallFlying.Clear();
    if (auto* move = m_lBallManager != nullptr ? m_lBallManager->m_lBallMoveManager : nullptr)
    {
        m_EndBallFlying.Add(move, &BallMoveManager::OnPhysics2DStop);
    }
    m_EndBallFlying.Add(this, &BallStateManager::OnEndBall);
    OnChangeStateType(BallState::BallIdle);
}

void BallStateManager::OnChangeStateType(BallState state)
{
    m_BallState = state;
    switch (state)
    {
    case BallState::BallIdle:
        StopRoutine(kFlightRoutine);
        break;
    case BallState::BallFlying:
        StartRoutine(kFlightRoutine, Flying());
        break;
    case BallState::BallEated:
    case BallState::BallDestory:
        // The body stops at once, but the next ball is not asked for yet: that happens when
        // something invokes EndBallFlying.
        if (auto* move = m_lBallManager != nullptr ? m_lBallManager->m_lBallMoveManager : nullptr)
        {
            move->OnPhysics2DStop();
        }
        StopRoutine(kFlightRoutine);
        break;
    case BallState::BallEnd:
        // The end actions run before the next ball is asked for, while this ball is still in the
        // player's list; OnNextBallReady takes it out.
        if (m_EndActionBall.HasTargets())
        {
            m_EndActionBall.Invoke();
        }
        if (StageContext::Player() != nullptr && StageContext::Player()->lPlayerInputManager() != nullptr)
        {
            StageContext::Player()->lPlayerInputManager()->OnNextBallReady();
        }
        GetNode()->SetActive(false);
        break;
    }
}

void BallStateManager::OnEndBall()
{
    StopRoutine(kFlightRoutine);
    OnChangeStateType(BallState::BallEnd);
    if (m_lBallManager != nullptr && m_lBallManager->BallRender() != nullptr)
    {
        m_lBallManager->BallRender()->SetColor({1, 1, 1, 1});
    }
    GetNode()->SetLocalScale({1, 1, 1});
    // Flying adds to this timer and does not reset it. Without the zero, a ball used again after a
    // 6 second flight would start at 6 and skip the one second wait before the rest check.
    m_fBallflyingTimer = 0.0f;
}

IBeerbarrel* BallStateManager::BarrelOf(GameObjectParent* goal)
{
    if (goal == nullptr)
    {
        return nullptr;
    }
    const ObjectId id = goal->GetId();
    // A goal that is no barrel is remembered too, with a null barrel, so it is not cast again
    // while its entry lasts.
    for (const auto& [known, barrel] : m_KnownBarrels)
    {
        if (known == id)
        {
            return barrel;
        }
    }
    return NoteBarrel(goal);
}

IBeerbarrel* BallStateManager::NoteBarrel(GameObjectParent* goal)
{
    auto* barrel = dynamic_cast<IBeerbarrel*>(goal);
    m_KnownBarrels[m_iKnownBarrelNext] = {goal->GetId(), barrel};
    // The 16 slots are filled in a ring: after slot 15 the next is (15 + 1) % 16 = 0, and the
    // oldest entry is overwritten. A lost entry costs another cast, nothing more.
    m_iKnownBarrelNext = (m_iKnownBarrelNext + 1) % m_KnownBarrels.size();
    return barrel;
}

Routine BallStateManager::Flying()
{
    // The registry's target list is its own live list: looked up again only if the registry changes.
    ObjectfindManager* registry = nullptr;
    ObjectList* goals = nullptr;
    while (true)
    {
        // Counted in physics steps, matching the wait at the end of the loop: with a step of 0.02
        // s the rest check opens after about 50 rounds and the flight is cut off after about 750.
        m_fBallflyingTimer += Time::FixedDeltaTime();
        BallMoveManager* move = m_lBallManager != nullptr ? m_lBallManager->m_lBallMoveManager : nullptr;
        // The time first: for the first second the ball's velocity is not read at all.
        bool end = m_fBallflyingTimer > kRestAfterSeconds && move != nullptr && move->OnNotHasVelocity() &&
                   !move->bEnablePushForce();
        ObjectfindManager* now = !end ? StageContext::Registry() : nullptr;
        if (now != nullptr)
        {
            if (now != registry)
            {
                registry = now;
                goals = registry->OnGetBrokeObjects();
            }
            // Every target broken ends the flight; an empty list ends nothing.
            if (goals != nullptr && !goals->empty())
            {
                bool anyWhole = false;
                for (const Handle<GameObjectParent>& goal : *goals)
                {
                    IBeerbarrel* barrel = BarrelOf(goal.Get());
                    // A goal that is gone or is not a barrel counts as whole, so it keeps this
                    // check from ending the flight; rest or the time limit still can.
                    if (barrel == nullptr || barrel->isBeerbarrelCombined())
                    {
                        anyWhole = true;
                        break;
                    }
                }
                end = !anyWhole;
            }
        }
        if (!end && m_fBallflyingTimer > kMaxFlightSeconds)
        {
            end = true;
        }
        if (end)
        {
            StopRoutine(kFlightRoutine);
            // Nothing may follow but the return: OnEndBall has switched the node off and reset the
            // timer by then.
            m_EndBallFlying.Invoke();
            co_return;
        }
        co_await YieldInstructionCache::PhysicsStepWait;
    }
}
