#include "game/SuccessManager.h"

#include "engine/Debug.h"
#include "engine/Node.h"
#include "game/GameProcess.h"
#include "launch/PuzzleBallObject.h"
#include "world/BrokenObject.h"
#include "world/ObjectfindManager.h"

#include <string>

TS_REGISTER(SuccessManager, Behaviour, [](TypeBuilder<SuccessManager>&) {})

void SuccessManager::SetBallEndFuction(const OnVoidDelegate& value)
{
    if (m_BallEndFuction.HasTargets())
    {
        Debug::Log(std::to_string(m_BallEndFuction.Count()));
    }
    m_BallEndFuction = value;
}

bool SuccessManager::OnJugementSuccess()
{
    for (const Node* window : m_SuccessAndFailObject)
    {
        if (window != nullptr && window->ActiveInHierarchy())
        {
            return true;
        }
    }
    if (OnGameClear())
    {
        if (m_StageEndFuction.HasTargets())
        {
            m_StageEndFuction.Invoke();
        }
        m_SuccessDelegate.Invoke();
    }
    else
    {
        ObjectList* balls = ObjectfindManager::instance != nullptr ? ObjectfindManager::instance->OnGetBallObjects()
                                                                   : nullptr;
        if (balls != nullptr && !balls->empty())
        {
            return false;
        }
        if (m_StageEndFuction.HasTargets())
        {
            m_StageEndFuction.Invoke();
        }
        m_FailDelegate.Invoke();
    }
    if (GameProcess::m_lGameProcess != nullptr)
    {
        GameProcess::m_lGameProcess->SetbGameProceeding(false);
    }
    return true;
}

bool SuccessManager::OnGameClear()
{
    if (m_BallEndFuction.HasTargets())
    {
        m_BallEndFuction.Invoke();
    }
    ObjectList* goals = ObjectfindManager::instance != nullptr ? ObjectfindManager::instance->OnGetBrokeObjects()
                                                               : nullptr;
    if (goals == nullptr)
    {
        return true;
    }
    for (const Handle<GameObjectParent>& goal : *goals)
    {
        auto* target = dynamic_cast<BrokenObject*>(goal.Get());
        if (target != nullptr && target->OnGetType() == BrokenObject::BrokenObjectType::CombinedObejct)
        {
            return false;
        }
    }
    return true;
}

void SuccessManager::OnCheckisPuzzleStopping()
{
    ObjectList* puzzles = ObjectfindManager::instance != nullptr
                              ? ObjectfindManager::instance->OnFindGameObjects(ObjectType::PuzzleObject)
                              : nullptr;
    if (puzzles != nullptr)
    {
        for (const Handle<GameObjectParent>& entry : *puzzles)
        {
            auto* puzzle = dynamic_cast<PuzzleBallObject*>(entry.Get());
            if (puzzle != nullptr && puzzle->bPuzzleBallHasForce())
            {
                return;
            }
        }
    }
    OnJugementSuccess();
}
