/*
 * Logs the velocity of whatever hits the rock, then leaves the damage to BreakableStone, whose
 * rules the constructor sets.
 */
#include "obstacles/Stage3BrokenRock.h"

#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/Rigidbody2D.h"
#include "launch/BallManager.h"

#include <cstdio>

TS_REGISTER(Stage3BrokenRock, BreakableStone,
            [](TypeBuilder<Stage3BrokenRock>& t)
            { t.Field("m_BoxCollider", &Stage3BrokenRock::m_BoxCollider); })

void Stage3BrokenRock::OnLogVelocity(DynamicObject* BallObject)
{
    if (Rigidbody2D* body = BodyOf(BallObject))
    {
        const Vector2 v = body->Velocity();
        char line[64];
        // Gives a line such as (1.50, -3.25); snprintf cuts longer text to fit the buffer and
        // still ends it.
        std::snprintf(line, sizeof line, "(%.2f, %.2f)", v.x, v.y);
        Debug::Log(line);
    }
}

void Stage3BrokenRock::OnBallCollsion(BallManager* BallObject)
{
    // Logged first, so the line shows the velocity before BreakableStone handles the hit.
    OnLogVelocity(BallObject);
    BreakableStone::OnBallCollsion(BallObject);
}

void Stage3BrokenRock::OnObjectCollsion(DynamicObject* BallObject)
{
    OnLogVelocity(BallObject);
    BreakableStone::OnObjectCollsion(BallObject);
}

void Stage3BrokenRock::OnInitMovingHasObject()
{
    OnInitPieces();
}

void Stage3BrokenRock::OnSetColliders(bool enabled)
{
    if (m_BoxCollider != nullptr)
    {
        m_BoxCollider->SetEnabled(enabled);
    }
}
