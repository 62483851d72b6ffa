#include "obstacles/MovingfloorObject.h"

#include "engine/Node.h"
#include "engine/Rigidbody2D.h"

TS_REGISTER(MovingfloorObject, DynamicObject,
            [](TypeBuilder<MovingfloorObject>& t)
            {
                t.Field("m_MovingPoints", &MovingfloorObject::m_MovingPoints)
                    .Field("m_bInitPos", &MovingfloorObject::m_bInitPos)
                    .Field("m_fSpeed", &MovingfloorObject::m_fSpeed);
            })

void MovingfloorObject::OnInitObject()
{
    m_PhysicsBody = GetNode()->GetComponent<Rigidbody2D>();
    m_bMoving = false;
    // A moving floor registers last, once its own set-up is done.
    DynamicObject::OnInitObject();
}

void MovingfloorObject::OnStartMoving()
{
    if (m_bInitPos && !m_MovingPoints.empty())
    {
        GetNode()->SetPosition(m_MovingPoints[0]);
    }
    m_bMoving = true;
}
