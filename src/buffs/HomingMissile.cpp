/*
 * Runs the homing missile's turn in place of the waiting ball. The start hides the ball, marks the
 * missile as in flight and hooks its end; OnStartItem launches it; the normal end invokes the
 * hidden ball's EndBallFlying list. A forced quit clears the same state and hooks but leaves the
 * ball's lists alone, and hands the item back whether or not it was spent.
 */
#include "buffs/HomingMissile.h"

#include "buffs/BuffItemHost.h"
#include "buffs/HomingMissileItem.h"
#include "engine/Debug.h"
#include "launch/lBallStateManager.h"
#include "world/ObjectLoadManager.h"
#include "world/lPlayerInputManager.h"

HomingMissile::HomingMissile(Node* relativeObject)
    : BuffItemObject(BuffItemType::HomingMissile, relativeObject)
{
    if (relativeObject != nullptr)
    {
        m_HomingMissileItem = relativeObject->GetComponent<HomingMissileItem>();
    }
    if (m_HomingMissileItem == nullptr)
    {
        Debug::LogError("HomingMissile: the homing-missile node has no HomingMissileItem");
    }
}

void HomingMissile::SetInFlight(bool flying)
{
    // One static handle serves every missile item, so only the item whose missile holds it may
    // clear it; another item's end leaves the mark alone.
    if (flying)
    {
        s_Flying = m_HomingMissileItem;
    }
    else if (s_Flying.Get() == m_HomingMissileItem)
    {
        s_Flying.Reset();
    }
}

bool HomingMissile::OnInitBuffItem(bool isSpendItemBuff, bool bAniAtive)
{
    m_SpendItemBuff = isSpendItemBuff;
    m_bEnableDeleteBall = true;
    if (!FirstBallIdle() || m_HomingMissileItem == nullptr)
    {
        return false;
    }
    lBallManager* ball = FirstBall();
    CurrentballManager = ball->ballManager();
    ball->gameobject()->SetActive(false); // the missile takes its place
    // From here FirstBallIdle gives false for every item, so the mark has to come after the idle
    // check above.
    SetInFlight(true);
    // Drops entries from an earlier start before adding new ones, so the lists do not gather
    // duplicates.
    Unhook();
    m_HomingMissileItem->CollsionDelegate().Add(this, &HomingMissile::OnEndItem);
    HookGameQuit(true);
    BuffItemHost* host = BuffItemHost::Current();
    if (ObjectLoadManager* loader = host != nullptr ? host->Loader() : nullptr)
    {
        loader->BuffEnd().Add(this, &HomingMissile::OnForceQuit);
    }
    if (!bAniAtive)
    {
        return true;
    }
    Announce();
    OnVoidDelegate* endAni = host != nullptr ? host->PopupEndAni() : nullptr;
    if (endAni != nullptr)
    {
        endAni->Add(this, &HomingMissile::OnStartItem);
    }
    else
    {
        OnStartItem(); // no banner to wait for
    }
    if (lPlayerInputManager* input = host != nullptr ? host->Input() : nullptr)
    {
        input->OnInputEnd();
    }
    return true;
}

void HomingMissile::OnStartItem()
{
    // Comes off the banner's list first, so the end of a later banner does not launch the missile
    // again.
    if (BuffItemHost* host = BuffItemHost::Current(); host != nullptr && host->PopupEndAni() != nullptr)
    {
        host->PopupEndAni()->Remove(this, &HomingMissile::OnStartItem);
    }
    if (m_HomingMissileItem != nullptr)
    {
        m_HomingMissileItem->OnInitObject();
    }
}

void HomingMissile::Unhook()
{
    if (m_HomingMissileItem != nullptr)
    {
        m_HomingMissileItem->CollsionDelegate().Remove(this, &HomingMissile::OnEndItem);
    }
    BuffItemHost* host = BuffItemHost::Current();
    if (host != nullptr && host->PopupEndAni() != nullptr)
    {
        host->PopupEndAni()->Remove(this, &HomingMissile::OnStartItem);
    }
    if (ObjectLoadManager* loader = host != nullptr ? host->Loader() : nullptr)
    {
        loader->BuffEnd().Remove(this, &HomingMissile::OnForceQuit);
    }
    HookGameQuit(false);
}

void HomingMissile::OnEndItem()
{
    // Lets one end through per start: the first end or a forced quit clears the flag, and a later
    // collision signal then does nothing.
    if (!m_bEnableDeleteBall)
    {
        return;
    }
    Debug::Log("공삭제");
    if (RelativeObject() != nullptr)
    {
        RelativeObject()->SetActive(false);
    }
    m_bEnableDeleteBall = false;
    // Cleared before EndBallFlying is invoked below; otherwise a listener that puts an item on the
    // next ball would be refused by FirstBallIdle.
    SetInFlight(false);
    Unhook();
    if (m_SpendItemBuff)
    {
        HandBack();
    }
    // The hidden ball ends as if it had flown: the launch cycle readies the next one.
    if (BallManager* ball = CurrentballManager.Get(); ball != nullptr && ball->BallStateManager() != nullptr)
    {
        ball->BallStateManager()->EndBallFlying().Invoke();
    }
    CurrentballManager.Reset();
}

void HomingMissile::OnForceQuit()
{
    // Shuts OnEndItem out before the missile is stopped, so a late collision signal cannot also
    // end the ball's turn.
    m_bEnableDeleteBall = false;
    SetInFlight(false);
    if (m_HomingMissileItem != nullptr && m_HomingMissileItem->Flying())
    {
        m_HomingMissileItem->OnStopRoutine();
    }
    if (RelativeObject() != nullptr)
    {
        RelativeObject()->SetActive(false);
    }
    Unhook();
    CurrentballManager.Reset();
    HandBack();
}
