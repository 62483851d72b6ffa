/*
 * Looks up the first ball and cannon through the stage registry and runs the steps items share:
 * the idle check before a start, the banner, the quit hook and the end. An end takes the quit hook
 * off first, then either the host gets the item back or the cannon is told to reload its buffs.
 * Without a registry the lookups give null, and without a host the host's steps are skipped.
 */
#include "buffs/BuffItemObject.h"

#include "buffs/BuffItemHost.h"
#include "buffs/HomingMissile.h"
#include "launch/lBallManager.h"
#include "launch/lBallStateManager.h"
#include "world/CannonInterface.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"

lBallManager* BuffItemObject::FirstBall()
{
    ObjectfindManager* registry = StageContext::Registry();
    ObjectList* balls = registry != nullptr ? registry->OnGetBallObjects() : nullptr;
    if (balls == nullptr)
    {
        return nullptr;
    }
    // Empty handles are skipped, but the first live one decides: if it is not an lBallManager the
    // result is null and later entries are not tried.
    for (const auto& h : *balls)
    {
        if (h.Get() != nullptr)
        {
            return dynamic_cast<lBallManager*>(h.Get());
        }
    }
    return nullptr;
}

CannonInterface* BuffItemObject::FirstCannon()
{
    ObjectfindManager* registry = StageContext::Registry();
    ObjectList* cannons = registry != nullptr ? registry->OnGetCannonObjects() : nullptr;
    // Only slot 0 counts: a dead handle there gives null even when a later cannon is alive.
    if (cannons == nullptr || cannons->empty() || (*cannons)[0].Get() == nullptr)
    {
        return nullptr;
    }
    return dynamic_cast<CannonInterface*>((*cannons)[0].Get());
}

bool BuffItemObject::FirstBallIdle()
{
    if (HomingMissile::InFlight())
    {
        return false; // the waiting ball is the missile's turn
    }
    lBallManager* ball = FirstBall();
    return ball != nullptr && ball->BallStateManager() != nullptr &&
           ball->BallStateManager()->ballState() == BallState::BallIdle;
}

void BuffItemObject::HandBack()
{
    HookGameQuit(false);
    if (BuffItemHost* host = BuffItemHost::Current())
    {
        host->OnEndSpendBuffItem(this);
    }
}

void BuffItemObject::EndSpendOrReload()
{
    if (m_SpendItemBuff)
    {
        HandBack();
        return;
    }
    HookGameQuit(false);
    if (CannonInterface* cannon = FirstCannon())
    {
        cannon->OnReLoadBuff();
    }
}

void BuffItemObject::Announce()
{
    if (BuffItemHost* host = BuffItemHost::Current())
    {
        host->OnPlayAni(m_BuffItemType);
    }
}

void BuffItemObject::HookGameQuit(bool add)
{
    BuffItemHost* host = BuffItemHost::Current();
    OnVoidDelegate* quit = host != nullptr ? host->GameQuit() : nullptr;
    if (quit == nullptr)
    {
        return;
    }
    // One entry at most, however often the item is put into effect.
    quit->Remove(this, &BuffItemObject::OnGameQuit);
    if (add)
    {
        quit->Add(this, &BuffItemObject::OnGameQuit);
    }
}
