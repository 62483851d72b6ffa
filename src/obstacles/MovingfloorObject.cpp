#include "obstacles/MovingfloorObject.h"

#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/Tween.h"
#include "services/SoundManager.h"
#include "world/StageContext.h"

#include <cmath>

TS_REGISTER(MovingfloorObject, DynamicObject,
            [](TypeBuilder<MovingfloorObject>& t)
            {
                t.Field("m_fSpeed", &MovingfloorObject::m_fSpeed)
                    .Field("m_MovingPoints", &MovingfloorObject::m_MovingPoints)
                    .Field("m_bInitChildObject", &MovingfloorObject::m_bInitChildObject)
                    .Field("m_bInitPos", &MovingfloorObject::m_bInitPos)
                    .Operation("OnEndMovePage", &MovingfloorObject::OnEndMovePage);
            })

namespace
{
constexpr float StartDelay = 0.2f;
constexpr float SamePoint = 0.00001f;

float Distance(Vector3 a, Vector3 b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace

void MovingfloorObject::Start()
{
    m_PhysicsBody = GetNode()->GetComponent<Rigidbody2D>();
}

void MovingfloorObject::OnInitObject()
{
    m_PhysicsBody = GetNode()->GetComponent<Rigidbody2D>();
    m_bMoving = false;
    if (m_bInitChildObject)
    {
        if (m_HasGameParent.empty())
        {
            Node* node = GetNode();
            for (size_t i = 0; i < node->ChildCount(); ++i)
            {
                if (auto* child = node->Child(i)->GetComponent<GameObjectParent>())
                {
                    m_HasGameParent.emplace_back(child);
                    child->OnSoundRegistration();
                }
            }
        }
        else
        {
            for (auto& child : m_HasGameParent)
            {
                if (GameObjectParent* c = child.Get())
                {
                    c->OnSoundRegistration();
                }
            }
        }
    }
    // A moving floor registers last, once its own set-up is done.
    DynamicObject::OnInitObject();
}

void MovingfloorObject::OnStartMoving()
{
    Tween::StopAll(GetNode());
    // A second start must not leave the first one's leg waiting to run beside the new ones.
    CancelInvoke("OnEndMovePage");
    if (m_bInitPos && !m_MovingPoints.empty())
    {
        GetNode()->SetPosition(m_MovingPoints[0]);
    }
    bGotoTwoPosition = true;
    m_bMoving = true;
    if (!HasPath())
    {
        // Two equal points make legs of no length that would follow each other every frame.
        Debug::LogWarning("MovingfloorObject " + GetNode()->Name() +
                          ": its two points must differ; it stays put");
        return;
    }
    Invoke("OnEndMovePage", StartDelay);
}

void MovingfloorObject::OnEndMovePage()
{
    if (!HasPath())
    {
        return;
    }
    OnTimerCaculation();
    const Vector3 target = bGotoTwoPosition ? m_MovingPoints[1] : m_MovingPoints[0];
    Tween::MoveTo(GetNode(), target, m_MovingTimer, Ease::Linear)
        .OnComplete(this, [this] { OnEndMovePage(); });
    bGotoTwoPosition = !bGotoTwoPosition;
}

void MovingfloorObject::OnTimerCaculation()
{
    if (!HasPath())
    {
        m_MovingTimer = 0.0f;
        return;
    }
    const Vector3 target = bGotoTwoPosition ? m_MovingPoints[1] : m_MovingPoints[0];
    m_MovingTimer = LegSeconds(GetNode()->Position(), target, m_fSpeed);
}

float MovingfloorObject::LegSeconds(Vector3 pos, Vector3 target, float speed)
{
    // By the distance still to go, whatever the slant or wherever the floor starts, so the floor
    // keeps one pace along the whole path.
    return Distance(pos, target) * 0.5f * std::fabs(speed);
}

bool MovingfloorObject::HasPath() const
{
    return m_MovingPoints.size() >= 2 && Distance(m_MovingPoints[0], m_MovingPoints[1]) >= SamePoint;
}

void MovingfloorObject::OnDisable()
{
    // Tweens and delayed calls wait while the node is away; a floor back from the pool starts fresh.
    Tween::StopAll(GetNode());
    CancelInvoke();
    m_bMoving = false;
    if (StageContext::Sound() == nullptr)
    {
        return;
    }
    for (auto& child : m_HasGameParent)
    {
        if (GameObjectParent* c = child.Get())
        {
            if (c->ObjectSound() != nullptr)
            {
                StageContext::Sound()->OnRemoveSoundList(c->ObjectSound());
            }
        }
    }
}
