/*
 * Puts the ball trail into effect as a buff item. OnInitBuffItem shows the trail node and hooks
 * OnStartItem to the BallBuffInit of each ball in the stage, and OnEndItem to the loader's
 * BuffEnd. When a BallBuffInit fires, the trail starts over and the ball that is first at that
 * moment loses its hook. BuffEnd and a forced quit both hide the node and unhook, but the one
 * finishes through EndSpendOrReload and the other through HandBack.
 */
#include "buffs/OrbitTrajectory.h"

#include "buffs/BuffItemHost.h"
#include "buffs/TrailtrailItem.h"
#include "engine/Debug.h"
#include "launch/lBallManager.h"
#include "launch/lBallMoveManager.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"

namespace
{
// Passes over list entries that are no lBallManager or have no lBallMove, and does nothing without
// a registry or ball list, so callers need no null checks.
template <class F> void ForEachBallMove(F f)
{
    ObjectfindManager* registry = StageContext::Registry();
    ObjectList* balls = registry != nullptr ? registry->OnGetBallObjects() : nullptr;
    if (balls == nullptr)
    {
        return;
    }
    for (const auto& h : *balls)
    {
        auto* ball = dynamic_cast<lBallManager*>(h.Get());
        if (ball != nullptr && ball->lBallMove() != nullptr)
        {
            f(ball->lBallMove()->BallBuffInit());
        }
    }
}

ObjectLoadManager* Loader()
{
    BuffItemHost* host = BuffItemHost::Current();
    return host != nullptr ? host->Loader() : nullptr;
}
} // namespace

OrbitTrajectory::OrbitTrajectory(Node* relativeObject)
    : BuffItemObject(BuffItemType::Orbit_trajectory, relativeObject)
{
    if (relativeObject != nullptr)
    {
        m_OrbitTrajectory = relativeObject->GetComponent<TrailtrailItem>();
    }
    // A missing component is only logged. The item can still be put into effect; OnStartItem and
    // OnEndItem then skip their trail calls.
    if (m_OrbitTrajectory == nullptr)
    {
        Debug::LogError("OrbitTrajectory: the trail node has no TrailtrailItem");
    }
}

bool OrbitTrajectory::OnInitBuffItem(bool isSpendItemBuff, bool bAniAtive)
{
    if (!FirstBallIdle() || RelativeObject() == nullptr)
    {
        return false;
    }
    m_SpendItemBuff = isSpendItemBuff;
    RelativeObject()->SetActive(true);
    Unhook(); // put into effect again (a launcher reload): one hook per ball, not two
    ForEachBallMove([this](OnVoidDelegate& init) { init.Add(this, &OrbitTrajectory::OnStartItem); });
    if (ObjectLoadManager* loader = Loader())
    {
        loader->BuffEnd().Add(this, &OrbitTrajectory::OnEndItem);
    }
    HookGameQuit(true);
    if (bAniAtive)
    {
        Announce();
    }
    return true;
}

void OrbitTrajectory::OnStartItem()
{
    if (m_OrbitTrajectory != nullptr)
    {
        m_OrbitTrajectory->OnStartOribitTrajectory();
    }
    // With balls A, B and C hooked and A first, only A's hook goes, so B and C still start a new
    // trail later.
    if (lBallManager* ball = FirstBall(); ball != nullptr && ball->lBallMove() != nullptr)
    {
        ball->lBallMove()->BallBuffInit().Remove(this, &OrbitTrajectory::OnStartItem);
    }
}

void OrbitTrajectory::Unhook()
{
    ForEachBallMove([this](OnVoidDelegate& init) { init.Remove(this, &OrbitTrajectory::OnStartItem); });
    if (ObjectLoadManager* loader = Loader())
    {
        loader->BuffEnd().Remove(this, &OrbitTrajectory::OnEndItem);
    }
}

void OrbitTrajectory::OnEndItem()
{
    if (RelativeObject() != nullptr)
    {
        RelativeObject()->SetActive(false);
    }
    Unhook();
    // The trail's OnDisable leaves idx alone, so this call is what brings LaidDots back to 0.
    if (m_OrbitTrajectory != nullptr)
    {
        m_OrbitTrajectory->OnEndTrail();
    }
    EndSpendOrReload();
}

void OrbitTrajectory::OnForceQuit()
{
    if (RelativeObject() != nullptr)
    {
        RelativeObject()->SetActive(false);
    }
    Unhook();
    HandBack();
}
