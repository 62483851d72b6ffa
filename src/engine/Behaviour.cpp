/*
 * Ties a behaviour to its node, its scene and the type registry. Routines and delayed calls are
 * handed to the scene the node is in, with this behaviour as their owner, while named operations
 * are looked up in the type info of the object's actual class. Activity is worked out from the
 * behaviour's own flag, its destruction mark and its node's state in the hierarchy.
 */
#include "engine/Behaviour.h"

#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Scene.h"

const TypeInfo& Behaviour::StaticType()
{
    static TypeInfo& info = TypeRegistry::Add("Behaviour");
    return info;
}

namespace
{
// Runs the registration during static initialization, so the type is added even if no code calls
// StaticType; the comma expression drops the reference and keeps true.
[[maybe_unused]] const bool s_registeredBehaviour = (Behaviour::StaticType(), true);
}

Behaviour::~Behaviour()
{
    // Withdraws a Start still waiting in the scene's queue, which would otherwise outlive this
    // object.
    if (m_startQueued && Scene::Current() != nullptr)
    {
        Scene::Current()->ForgetStart(this);
    }
}

Scene* Behaviour::GetScene() const
{
    return m_node != nullptr ? m_node->GetScene() : nullptr;
}

bool Behaviour::IsActiveAndEnabled() const
{
    return m_enabled && !IsDestroyed() && m_node != nullptr && m_node->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
    {
        return;
    }
    m_enabled = enabled;
    Node::MarkUIBehaviourChanged(*this, true);
    // The flag is already stored, so IsActiveAndEnabled will see it once the node becomes active;
    // past this test m_node is not null, which GetScene() below relies on.
    if (m_node == nullptr || !m_node->ActiveInHierarchy() || IsDestroyed())
    {
        return;
    }
    if (enabled)
    {
        GetScene()->OnBehaviourActivated(*this);
    }
    else
    {
        // Disabling a behaviour (not its node) keeps its routines running.
        GetScene()->OnBehaviourDeactivated(*this, false);
    }
}

void Behaviour::StartRoutine(std::string_view name, Routine routine)
{
    GetScene()->StartRoutine(*this, name, std::move(routine));
}
void Behaviour::StopRoutine(std::string_view name)
{
    GetScene()->StopRoutines(*this, name, false);
}
void Behaviour::StopAllRoutines()
{
    GetScene()->StopRoutines(*this, {}, true);
}
bool Behaviour::IsRoutineRunning(std::string_view name) const
{
    return GetScene()->IsRoutineRunning(*this, name);
}

void Behaviour::Invoke(std::string_view operation, float seconds)
{
    // Resolved now rather than when the delay ends, so an unknown name is logged at the call and
    // nothing is scheduled.
    const Operation* op = GetTypeInfo()->FindOperation(operation);
    if (op == nullptr)
    {
        Debug::LogError("delayed call of unknown operation " + std::string(operation) + " on " +
                        GetTypeInfo()->name);
        return;
    }
    GetScene()->AddInvoke(*this, operation, op, seconds);
}

void Behaviour::CancelInvoke()
{
    GetScene()->CancelInvokes(*this, {}, true);
}
void Behaviour::CancelInvoke(std::string_view operation)
{
    GetScene()->CancelInvokes(*this, operation, false);
}
bool Behaviour::IsInvoking(std::string_view operation) const
{
    return GetScene()->IsInvoking(*this, operation);
}

bool Behaviour::HasOperation(std::string_view operation) const
{
    return GetTypeInfo()->FindOperation(operation) != nullptr;
}

bool Behaviour::CallOperation(std::string_view operation)
{
    const Operation* op = GetTypeInfo()->FindOperation(operation);
    if (op == nullptr)
    {
        Debug::LogError("unknown operation " + std::string(operation) + " on " + GetTypeInfo()->name);
        return false;
    }
    // A behaviour marked for destruction skips the call but still returns true, since the result
    // only tells whether the operation exists.
    if (!IsDestroyed())
    {
        (*op)(*this);
    }
    return true;
}
