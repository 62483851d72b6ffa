/*
 * Decides when a stage is over and tells the rest of the game. OnCheckisPuzzleStopping waits until
 * no puzzle ball has force, then calls OnJugementSuccess, which asks OnGameClear about the targets
 * and looks for remaining balls. A decided stage runs the stage-end callbacks first, then success
 * or fail, and finally clears the process's proceeding flag. Start wires the process and this
 * class's own stage-end steps into those lists.
 */
#include "game/SuccessManager.h"

#include "engine/Debug.h"
#include "engine/Node.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "game/SolutionShow.h"
#include "launch/PuzzleBallObject.h"
#include "services/AdManagerClass.h"
#include "world/BrokenObject.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"

#include <string>

TS_REGISTER(SuccessManager, Behaviour,
            [](TypeBuilder<SuccessManager>& t)
            {
                t.Field("m_SuccessAndFailObject", &SuccessManager::m_SuccessAndFailObject)
                    .Field("m_AdShowMaxIdx", &SuccessManager::m_AdShowMaxIdx)
                    .Operation("OnDelegateReset", &SuccessManager::OnDelegateReset)
                    .Operation("OnAdReelOpen", &SuccessManager::OnAdReelOpen);
            })

void SuccessManager::Start()
{
    m_SuccessDelegate.Clear();
    m_FailDelegate.Clear();
    if (GameProcess* process = StageContext::Process())
    {
        m_SuccessDelegate.Add(process, &GameProcess::OnGameStageisClear);
        m_FailDelegate.Add(process, &GameProcess::OnGameStageisFail);
    }
    // Registered in this order, so the ball-end list is emptied before the advertisement counter
    // moves.
    m_StageEndFuction.Add(this, &SuccessManager::OnDelegateReset);
    m_StageEndFuction.Add(this, &SuccessManager::OnAdReelOpen);
}

// Replaces the whole list; targets already in it are dropped, not merged.
void SuccessManager::SetBallEndFuction(const OnVoidDelegate& value)
{
    if (m_BallEndFuction.HasTargets())
    {
        Debug::Log(std::to_string(m_BallEndFuction.Count()));
    }
    m_BallEndFuction = value;
}

// Runs the ball-end callbacks before looking at the targets, so their effects count in the answer.
// They run on each judgement, also when the stage then goes on, because only OnDelegateReset
// empties the list.
bool SuccessManager::OnGameClear()
{
    if (m_BallEndFuction.HasTargets())
    {
        m_BallEndFuction.Invoke();
    }
    auto* goals =
        StageContext::Registry() != nullptr ? StageContext::Registry()->OnGetBrokeObjects() : nullptr;
    if (goals != nullptr)
    {
        for (const auto& g : *goals)
        {
            auto* target = dynamic_cast<BrokenObject*>(g.Get());
            // A target still in the combined state is whole, and one is enough to deny the clear.
            // Empty handles and other object types fail the cast and are passed over.
            if (target != nullptr && target->OnGetType() == BrokenObject::BrokenObjectType::CombinedObejct)
            {
                return false;
            }
        }
    }
    return true; // no target left whole, or none at all
}

// Returns true when the stage is decided, now or earlier, and false while it goes on. With one
// whole target and one ball left it returns false; with the target whole and no ball left it fails
// the stage.
bool SuccessManager::OnJugementSuccess()
{
    // Must come before OnGameClear, otherwise a repeated request would run the ball-end and result
    // callbacks again under an open result window.
    for (const Handle<Node>& handle : m_SuccessAndFailObject)
    {
        if (const Node* window = handle.Get(); window != nullptr && window->ActiveSelf())
        {
            return true; // judged already
        }
    }
    if (OnGameClear())
    {
        if (m_StageEndFuction.HasTargets())
        {
            // Runs before the success callbacks, so those already see the ball-end list emptied
            // and the advertisement counted.
            m_StageEndFuction.Invoke();
        }
        m_SuccessDelegate.Invoke();
    }
    else
    {
        auto* balls =
            StageContext::Registry() != nullptr ? StageContext::Registry()->OnGetBallObjects() : nullptr;
        if (balls != nullptr && !balls->empty())
        {
            return false; // the stage goes on
        }
        if (m_StageEndFuction.HasTargets())
        {
            m_StageEndFuction.Invoke();
        }
        m_FailDelegate.Invoke();
    }
    if (StageContext::Process() != nullptr)
    {
        StageContext::Process()->SetbGameProceeding(false);
    }
    return true;
}

void SuccessManager::OnCheckisPuzzleStopping()
{
    // Without a registry there is nothing to wait for, and the judgement follows at once.
    auto* puzzles = StageContext::Registry() != nullptr
                        ? StageContext::Registry()->OnFindGameObjects(ObjectType::PuzzleObject)
                        : nullptr;
    if (puzzles != nullptr)
    {
        for (const auto& p : *puzzles)
        {
            if (auto* puzzle = dynamic_cast<PuzzleBallObject*>(p.Get());
                puzzle != nullptr && puzzle->bPuzzleBallHasForce())
            {
                // One moving ball postpones the judgement; nothing is scheduled here, so the
                // caller has to ask again later.
                return;
            }
        }
    }
    OnJugementSuccess();
}

void SuccessManager::OnDelegateReset()
{
    // One at a time, first target first.
    while (m_BallEndFuction.HasTargets())
    {
        m_BallEndFuction.RemoveFirst();
    }
}

void SuccessManager::OnAdReelOpen()
{
    // Returns before the counter, so a shown solution does not bring the next advertisement closer
    // either.
    if (StageContext::Solution() != nullptr && StageContext::Solution()->Running())
    {
        return; // watching the solution is free
    }
    if (StageContext::Player() != nullptr && StageContext::Player()->lPlayerLoadManager() != nullptr &&
        StageContext::Player()->lPlayerLoadManager()->AdRemove())
    {
        return;
    }
    // Cleared and failed stages both count. With a limit of 10, nine stage ends pass and the tenth
    // asks for the advertisement and starts again from 0.
    ++m_ADShowIdx;
    if (m_ADShowIdx >= m_AdShowMaxIdx)
    {
        if (StageContext::Ads() != nullptr)
        {
            StageContext::Ads()->OnAdShow(Advertising::AdType::ReelRewardVideo);
        }
        ++m_iAdsShown;
        m_ADShowIdx = 0;
    }
}
