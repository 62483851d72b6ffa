/*
 * Ties a ball's parts together: it looks up the movement, state, body and sprite components on its
 * node and hands them to the launch code through getters. OnInitObject readies the ball for
 * registration, OnRemoveObject takes it off the registry, and collisions go to the obstacle's ball
 * handler. Colour and scale are reset whenever the ball is switched on or off.
 */
#include "launch/BallManager.h"

#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "launch/BallMoveManager.h"
#include "launch/BallStateManager.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/StaticObject.h"

TS_REGISTER(BallManager, DynamicObject,
            [](TypeBuilder<BallManager>& t) { t.Field("m_BallRender", &BallManager::m_BallRender); })

void BallManager::OnInterfaceInitialized()
{
    Node* node = GetNode();
    m_lBallMoveManager = node->GetComponent<BallMoveManager>();
    m_lBallStateManager = node->GetComponent<::BallStateManager>();
    m_PhysicsBody = node->GetComponent<Rigidbody2D>();
    // A sprite set through the registered field wins; the node's own is the fallback.
    if (m_BallRender == nullptr)
    {
        m_BallRender = node->GetComponent<SpriteRenderer>();
    }
    m_bInitialized = true;
}

void BallManager::OnInitObject()
{
    if (!m_bInitialized)
    {
        OnInterfaceInitialized();
    }
    if (m_lBallStateManager != nullptr)
    {
        // Drops listeners left from an earlier use of this ball.
        m_lBallStateManager->EndActionBall().Clear();
    }
    // Registration hides the ball until the launch input readies it.
    DynamicObject::OnInitObject();
}

void BallManager::OnRemoveObject()
{
    if (StageContext::Registry() != nullptr)
    {
        StageContext::Registry()->OnRemoveObject(this, ObjectType::Ball);
    }
}

void BallManager::OnRouteCollsion(StaticObject& obstacle)
{
    // Chosen by object type, not by class: another type takes the base route.
    if (objectType() == ObjectType::Ball)
    {
        obstacle.OnBallCollsion(this);
        return;
    }
    DynamicObject::OnRouteCollsion(obstacle);
}

lBallMoveManager* BallManager::lBallMove() const
{
    return m_lBallMoveManager;
}
lBallStateManager* BallManager::BallStateManager() const
{
    return m_lBallStateManager;
}

void BallManager::ResetLook()
{
    if (m_BallRender != nullptr)
    {
        m_BallRender->SetColor({1, 1, 1, 1});
    }
    GetNode()->SetLocalScale({1, 1, 1});
}
