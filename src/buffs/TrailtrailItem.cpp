/*
 * Lays a pool of child nodes along the first ball's path, using a routine that places one dot and
 * then waits for a physics step. Each launch hides the dots and sets idx back to 0, but starts the
 * routine only if none is running. m_bEnableStartRoutine records that, and is set again wherever
 * the routine ends or is stopped.
 */
#include "buffs/TrailtrailItem.h"

#include "buffs/BuffItemObject.h"
#include "data/YieldInstructionCache.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "launch/lBallManager.h"

TS_REGISTER(TrailtrailItem, Behaviour,
            [](TypeBuilder<TrailtrailItem>& t)
            { t.Field("m_bEnableStartRoutine", &TrailtrailItem::m_bEnableStartRoutine); })

void TrailtrailItem::Awake()
{
    if (FillDots())
    {
        HideDots();
    }
}

bool TrailtrailItem::FillDots()
{
    // The pool is gathered once. While it is short, each launch tries again, so children added
    // after Awake are still found.
    if (static_cast<int>(Orbit_trajectory.size()) == kDotCount)
    {
        return true;
    }
    Node* node = GetNode();
    if (static_cast<int>(node->ChildCount()) < kDotCount)
    {
        Debug::LogError("TrailtrailItem: node \"" + node->Name() + "\" has " +
                        std::to_string(node->ChildCount()) + " dots, needs " + std::to_string(kDotCount) +
                        "; no trail is laid");
        return false;
    }
    Orbit_trajectory.clear();
    Orbit_trajectory.reserve(kDotCount);
    for (int i = 0; i < kDotCount; ++i)
    {
        Orbit_trajectory.push_back(node->Child(static_cast<size_t>(i)));
    }
    return true;
}

void TrailtrailItem::HideDots()
{
    for (Node* dot : Orbit_trajectory)
    {
        dot->SetActive(false);
    }
}

void TrailtrailItem::OnStartOribitTrajectory()
{
    if (!FillDots())
    {
        return;
    }
    HideDots();
    idx = 0;
    // A running routine needs no restart: with idx at 40, the reset above makes its next pass
    // place dot 0.
    if (m_bEnableStartRoutine)
    {
        m_bEnableStartRoutine = false;
        StartRoutine(FuctionOribit, OribitTrajectory());
    }
}

Routine TrailtrailItem::OribitTrajectory()
{
    while (true)
    {
        lBallManager* ball = BuffItemObject::FirstBall();
        // After dot 99, idx is 100 and the routine ends, as it does when there is no first ball.
        if (idx >= kDotCount || ball == nullptr)
        {
            m_bEnableStartRoutine = true;
            co_return;
        }
        Node* dot = Orbit_trajectory[static_cast<size_t>(idx)];
        dot->SetPosition(ball->gameobject()->Position());
        dot->SetActive(true);
        ++idx;
        co_await YieldInstructionCache::PhysicsStepWait;
    }
}

void TrailtrailItem::OnEndTrail()
{
    idx = 0;
    StopRoutine(FuctionOribit);
    HideDots();
    // A routine stopped from outside never reaches the line that sets this at its own end.
    m_bEnableStartRoutine = true;
}

void TrailtrailItem::OnDisable()
{
    // A routine stops with its node; the next launch may start a new one.
    StopRoutine(FuctionOribit);
    m_bEnableStartRoutine = true;
    HideDots();
}
