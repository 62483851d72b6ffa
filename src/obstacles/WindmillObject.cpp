/*
 * Turns a node about its z axis through a routine that adds speed times frame time to one stored
 * angle. Initialising resets the angle before the routine restarts.
 */
#include "obstacles/WindmillObject.h"

#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"

TS_REGISTER(WindmillObject, DynamicObject,
            [](TypeBuilder<WindmillObject>& t) { t.Field("m_fSpeed", &WindmillObject::m_fSpeed); })

void WindmillObject::OnInitObject()
{
    DynamicObject::OnInitObject();
    m_PhysicsBody = GetNode()->GetComponent<Rigidbody2D>();
    m_Rot = 0.0f;
    m_Rotation = {};
    GetNode()->SetLocalEulerAngles(m_Rotation);
    // Initialised again without a deactivation in between, it must not turn twice as fast.
    StopRoutine("TurnRotation");
    StartRoutine("TurnRotation", TurnRotation());
}

Routine WindmillObject::TurnRotation()
{
    while (true)
    {
        // The check comes before the step, so 360.4 goes back to 0 and this frame's step is added
        // to 0.
        if (m_Rot > 360.0f)
        {
            m_Rot = 0.0f;
        }
        m_Rot += Time::DeltaTime() * m_fSpeed;
        m_Rotation = {0.0f, 0.0f, m_Rot};
        GetNode()->SetLocalEulerAngles(m_Rotation);
        co_await NextFrame{};
    }
}
