/*
 * Ends a ball's flight when it enters this trigger, by looking its node up in the stage registry
 * and invoking the ball state's EndBallFlying list.
 */
#include "game/OutLineBar.h"

#include "data/StaticData.h"
#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "launch/lBallManager.h"
#include "launch/lBallStateManager.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"

TS_REGISTER(OutLineBar, Behaviour, [](TypeBuilder<OutLineBar>&) {})

void OutLineBar::OnTriggerEnter2D(Collider2D& other)
{
    Node* node = other.GetNode();
    // Other colliders, and balls already switched off, are ignored without a message.
    if (!node->CompareTag(StaticData::BallTag) || !node->ActiveInHierarchy())
    {
        return;
    }
    ObjectInterface* found =
        StageContext::Registry() != nullptr ? StageContext::Registry()->OnFindGameObject(node) : nullptr;
    // The cast also covers a missing registry or an unregistered node, since casting null gives
    // null.
    auto* ball = dynamic_cast<lBallManager*>(found);
    if (ball == nullptr || ball->BallStateManager() == nullptr)
    {
        Debug::Log("OutLineBar: " + node->Name() + " is no registered ball");
        return;
    }
    ball->BallStateManager()->EndBallFlying().Invoke();
}
