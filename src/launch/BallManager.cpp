#include "launch/BallManager.h"

#include "engine/Node.h"
#include "engine/Rigidbody2D.h"

TS_REGISTER(BallManager, DynamicObject, [](TypeBuilder<BallManager>&) {})

void BallManager::OnInitObject()
{
    m_PhysicsBody = GetNode()->GetComponent<Rigidbody2D>();
    DynamicObject::OnInitObject();
}
