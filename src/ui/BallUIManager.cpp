#include "ui/BallUIManager.h"

#include "engine/Node.h"
#include "engine/SpriteRenderer.h"

TS_REGISTER(BallUIManager, UIManager, [](TypeBuilder<BallUIManager>& t) { t.Field("m_UIImg", &BallUIManager::m_UIImg); })

void BallUIManager::SetWorldPosition(Vector2 p)
{
    const Vector3 cur = GetNode()->Position();
    GetNode()->SetPosition({p.x, p.y, cur.z});
}

Vector2 BallUIManager::WorldPosition() const { return GetNode()->Position().XY(); }
