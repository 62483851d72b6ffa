/*
 * Ties the split to one ball. A start hooks OnEndItem to that ball's EndActionBall list and
 * OnStartItem to its BallBuffInit list, and OnStartItem then starts the TripletObject's routine.
 * Both ends hide the node, unhook and end the triplet; a forced quit hands the item back even when
 * it came from a reload.
 */
#include "buffs/MultiplemissilesItem.h"

#include "buffs/BuffItemHost.h"
#include "buffs/TripletObject.h"
#include "engine/Debug.h"
#include "launch/lBallMoveManager.h"
#include "launch/lBallStateManager.h"
#include "world/ObjectLoadManager.h"

MultiplemissilesItem::MultiplemissilesItem(Node* relativeObject)
    : BuffItemObject(BuffItemType::Multiplemissiles, relativeObject)
{
    if (relativeObject != nullptr)
    {
        m_TripletObject = relativeObject->GetComponent<TripletObject>();
    }
    if (m_TripletObject == nullptr)
    {
        Debug::LogError("MultiplemissilesItem: the multiple-missile node has no TripletObject");
    }
}

bool MultiplemissilesItem::OnInitBuffItem(bool isSpendItemBuff, bool bAniAtive)
{
    // Refuses before anything is changed, so the hooks and the spent flag of an earlier start stay
    // as they were.
    if (!FirstBallIdle() || RelativeObject() == nullptr)
    {
        return false;
    }
    m_SpendItemBuff = isSpendItemBuff;
    Unhook(); // a launcher reload puts it into effect again: one hook each, on the new ball
    HookGameQuit(true);
    BuffItemHost* host = BuffItemHost::Current();
    if (ObjectLoadManager* loader = host != nullptr ? host->Loader() : nullptr)
    {
        loader->BuffEnd().Add(this, &MultiplemissilesItem::OnForceQuit);
    }
    lBallManager* ball = FirstBall();
    // FirstBallIdle has already shown that the ball and its state manager exist; it says nothing
    // of lBallMove, which is checked below.
    ball->BallStateManager()->EndActionBall().Add(this, &MultiplemissilesItem::OnEndItem);
    if (ball->lBallMove() != nullptr)
    {
        ball->lBallMove()->BallBuffInit().Add(this, &MultiplemissilesItem::OnStartItem);
    }
    RelativeObject()->SetActive(true);
    // Set only after Unhook, which needs the old ball to clear its lists and then resets this
    // handle.
    CurrentballManager = ball->ballManager();
    if (bAniAtive)
    {
        Announce();
    }
    return true;
}

void MultiplemissilesItem::OnStartItem()
{
    // Comes off the list on the first call, so one start of the item starts the triplet's routine
    // at most once from here.
    if (BallManager* ball = CurrentballManager.Get(); ball != nullptr && ball->lBallMove() != nullptr)
    {
        ball->lBallMove()->BallBuffInit().Remove(this, &MultiplemissilesItem::OnStartItem);
    }
    if (m_TripletObject != nullptr)
    {
        m_TripletObject->OnStartRoutine();
    }
}

void MultiplemissilesItem::Unhook()
{
    // If the ball is already gone, its lists are skipped; the quit and loader hooks do not depend
    // on it and still come off.
    if (BallManager* ball = CurrentballManager.Get())
    {
        if (ball->BallStateManager() != nullptr)
        {
            ball->BallStateManager()->EndActionBall().Remove(this, &MultiplemissilesItem::OnEndItem);
        }
        if (ball->lBallMove() != nullptr)
        {
            ball->lBallMove()->BallBuffInit().Remove(this, &MultiplemissilesItem::OnStartItem);
        }
    }
    CurrentballManager.Reset();
    HookGameQuit(false);
    BuffItemHost* host = BuffItemHost::Current();
    if (ObjectLoadManager* loader = host != nullptr ? host->Loader() : nullptr)
    {
        loader->BuffEnd().Remove(this, &MultiplemissilesItem::OnForceQuit);
    }
}

void MultiplemissilesItem::OnEndItem()
{
    if (RelativeObject() != nullptr)
    {
        RelativeObject()->SetActive(false);
    }
    Unhook();
    if (m_TripletObject != nullptr)
    {
        m_TripletObject->OnMultiplemissilesEnd();
    }
    // Only spent items go back; one from a launcher reload lasts for its ball alone.
    if (m_SpendItemBuff)
    {
        HandBack();
    }
}

void MultiplemissilesItem::OnForceQuit()
{
    if (RelativeObject() != nullptr)
    {
        RelativeObject()->SetActive(false);
    }
    // The stage's quit list and the loader's BuffEnd both lead here; unhooking on the first keeps
    // the other from handing the item back again.
    Unhook();
    if (m_TripletObject != nullptr)
    {
        m_TripletObject->OnMultiplemissilesEnd();
    }
    HandBack();
}
