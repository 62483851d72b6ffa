/*
 * Turns the node for ever through a chain of callbacks. OnStartTween runs one turn, its completion
 * calls OnInvokeStart, and that delays the next OnStartTween by name, while m_idx carries the
 * progress between turns.
 */
#include "obstacles/RotationObject.h"

#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/Tween.h"

TS_REGISTER(RotationObject, DynamicObject,
            [](TypeBuilder<RotationObject>& t)
            { t.Operation("OnStartTween", &RotationObject::OnStartTween); })

namespace
{
constexpr float TurnSeconds = 1.0f;
constexpr float RestSeconds = 0.5f;
constexpr int QuarterTurns = 4;
} // namespace

void RotationObject::OnInitObject()
{
    DynamicObject::OnInitObject();
    m_PhysicsBody = GetNode()->GetComponent<Rigidbody2D>();
    // A second initialisation without a deactivation must not run two cycles at once.
    OnStop();
    m_idx = 0;
    m_Rot = 0.0f;
    m_Rotation = {};
    GetNode()->SetLocalEulerAngles(m_Rotation);
    OnStartTween();
}

void RotationObject::OnStartTween()
{
    Tween::ValueTo(GetNode(), 0.0f, 90.0f, TurnSeconds, Ease::EaseInOutExpo)
        .OnUpdate(this, [this](float value) { UpdateRotation(value); })
        .OnComplete(this, [this] { OnInvokeStart(); });
}

void RotationObject::OnInvokeStart()
{
    Invoke("OnStartTween", RestSeconds);
    // Wrapping after the fourth turn causes no jump, since 360 and 0 degrees are the same pose.
    m_idx = m_idx + 1 >= QuarterTurns ? 0 : m_idx + 1;
}

void RotationObject::UpdateRotation(float fAngle)
{
    // With two turns made and the tween at 45, the angle is 225.
    const float angle = static_cast<float>(m_idx) * 90.0f + fAngle;
    m_Rot = angle;
    m_Rotation = {0.0f, 0.0f, angle};
    GetNode()->SetLocalEulerAngles(m_Rotation);
}

void RotationObject::OnDisable()
{
    OnStop();
}

void RotationObject::OnStop()
{
    // Both halves must go: a pending call would start a new tween, and a running tween would
    // schedule a new call.
    CancelInvoke();
    Tween::StopAll(GetNode());
}
