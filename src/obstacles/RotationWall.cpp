/*
 * Drives a door whose box collider changes size in steps while it closes. OnInitObject leaves the
 * door open and schedules OnCloseDoor, which only fires the animator trigger and the sound.
 * OnColliderSize then enables the box and applies one listed size per call, OnOpenDoor disables it
 * again, and OnTimerCloseDoor schedules the next close.
 */
#include "obstacles/RotationWall.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Random.h"

TS_REGISTER(RotationWall, StaticObject,
            [](TypeBuilder<RotationWall>& t)
            {
                t.Field("m_ColliderSize", &RotationWall::m_ColliderSize)
                    .Operation("OnCloseDoor", &RotationWall::OnCloseDoor)
                    .Operation("OnColliderSize", &RotationWall::OnColliderSize)
                    .Operation("OnOpenDoor", &RotationWall::OnOpenDoor)
                    .Operation("OnTimerCloseDoor", &RotationWall::OnTimerCloseDoor);
            })

namespace
{
constexpr float ReopenedWait = 1.0f;
} // namespace

void RotationWall::OnInitObject()
{
    StaticObject::OnInitObject();
    m_WallSpringAnimator = GetNode()->GetComponent<Animator>();
    m_BoxCollider = GetNode()->GetComponent<BoxCollider2D>();
    if (m_BoxCollider != nullptr)
    {
        m_BoxCollider->SetEnabled(false);
    }
    m_iColliderSizeIdx = 0;
    // Drops a close still pending from an earlier initialisation, so that only the one scheduled
    // next will fire.
    CancelInvoke();
    OnSetTimerCloseDoor();
}

void RotationWall::OnSetTimerCloseDoor()
{
    // The delay is a random whole number of seconds and may be 0.
    Invoke("OnCloseDoor", static_cast<float>(Random::Range(0, 2)));
}

void RotationWall::OnCloseDoor()
{
    if (m_WallSpringAnimator != nullptr)
    {
        m_WallSpringAnimator->SetTrigger("CloseDoor");
    }
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Play();
    }
}

void RotationWall::OnColliderSize()
{
    // A door authored without sizes keeps its box as it is rather than reading past the list.
    if (m_BoxCollider == nullptr || m_ColliderSize.empty())
    {
        return;
    }
    // OnInitObject and OnOpenDoor leave the box disabled, so the first step of a closing has to
    // enable it.
    if (!m_BoxCollider->Enabled())
    {
        m_BoxCollider->SetEnabled(true);
    }
    if (m_iColliderSizeIdx < 0 || m_iColliderSizeIdx >= static_cast<int>(m_ColliderSize.size()))
    {
        m_iColliderSizeIdx = 0;
    }
    m_BoxCollider->SetSize(m_ColliderSize[static_cast<size_t>(m_iColliderSizeIdx)]);
    // Points at the size for the next call: with three sizes the index runs 0, 1, 2 and back to 0.
    m_iColliderSizeIdx =
        m_iColliderSizeIdx + 1 >= static_cast<int>(m_ColliderSize.size()) ? 0 : m_iColliderSizeIdx + 1;
}

void RotationWall::OnOpenDoor()
{
    if (m_BoxCollider != nullptr)
    {
        m_BoxCollider->SetEnabled(false);
    }
    // The next closing has to begin with the first size, even if this one stopped partway through
    // the list.
    m_iColliderSizeIdx = 0;
}

void RotationWall::OnTimerCloseDoor()
{
    Invoke("OnCloseDoor", ReopenedWait);
}
