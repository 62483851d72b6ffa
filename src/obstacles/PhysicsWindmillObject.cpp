#include "obstacles/PhysicsWindmillObject.h"

#include "data/YieldInstructionCache.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"

#include <cmath>

TS_REGISTER(PhysicsWindmillObject, DynamicObject,
            [](TypeBuilder<PhysicsWindmillObject>& t)
            { t.Field("m_fSpeed", &PhysicsWindmillObject::m_fSpeed); })

void PhysicsWindmillObject::OnInitObject()
{
    DynamicObject::OnInitObject();
    m_Rotation = {};
    GetNode()->SetLocalEulerAngles(m_Rotation);
    m_PhysicsBody = GetNode()->GetComponent<Rigidbody2D>();
    StopRoutine("TurnRotation");
    StartRoutine("TurnRotation", TurnRotation());
}

Routine PhysicsWindmillObject::TurnRotation()
{
    while (true)
    {
        // The node holds the turn; the kinematic body is swung to it by angular velocity at the
        // next step, so a ball on a blade is pushed rather than teleported through.
        // Kept within a turn so the angle never loses precision over a long stage.
        const float angle = std::fmod(m_Rotation.z + Time::DeltaTime() * m_fSpeed, 360.0f);
        m_Rotation = {0.0f, 0.0f, angle < 0.0f ? angle + 360.0f : angle};
        GetNode()->SetLocalEulerAngles(m_Rotation);
        co_await YieldInstructionCache::PhysicsStepWait;
    }
}
