/*
 * Runs a node through the states of a controller. The setters only store parameter values; Advance
 * reads them to choose a transition, moves the time on, applies the clip's tracks and fires its
 * events. Enter does not touch the node: it marks the entry as pending, and Advance shows the
 * first frame. Event handlers may call back into the animator, so the firing loops compare
 * m_serial after each call to see whether their state was left. m_values runs parallel to the
 * controller's parameters, and Restart refills it whenever the controller changes.
 */
#include "engine/Animator.h"

#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace
{
using Kind = AnimatorController::ParameterKind;

// Frame times are 1/60 in float: thirty of them land a hair off 0.5, so key, event and exit times
// are compared with this much slack.
constexpr double kTimeEpsilon = 1e-5;
// A tiny looping clip at a huge speed would otherwise run thousands of cycles in one step.
constexpr int kMaxCyclesPerStep = 64;

const char* KindName(Kind kind)
{
    switch (kind)
    {
    case Kind::Bool:
        return "bool";
    case Kind::Trigger:
        return "trigger";
    case Kind::Float:
        return "float";
    }
    return "?";
}

// CurrentStateName returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;
} // namespace

// The properties go through the setters, so assigning "controller" loads it at once.
TS_REGISTER(Animator, Behaviour,
            [](TypeBuilder<Animator>& t)
            {
                t.Property("controller", &Animator::SetControllerName);
                t.Property("speed", &Animator::SetSpeed);
            })

// ---------------------------------------------------------------------------------------------
// Controller and parameters

void Animator::SetControllerName(std::string name)
{
    // The name is kept even if loading fails. `name` is moved from here, so the next line reads
    // the member.
    m_controllerName = std::move(name);
    SetController(m_controllerName.empty() ? nullptr : AnimatorController::Load(m_controllerName));
}

// Parameter and state indices of the old controller mean nothing in the new one, so everything
// restarts. Names already reported are forgotten too, as they may be right or wrong in a different
// way now.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_controller = std::move(controller);
    m_reported.clear();
    Restart();
}

// Without a controller m_values ends up empty and m_state keeps its old number, so code that
// indexes with either must test m_controller first.
void Animator::Restart()
{
    m_values.clear();
    // Makes the next size count as new even if it equals the last one sent.
    m_colliderSizeSent = false;
    if (!m_controller)
    {
        return;
    }
    for (const auto& p : m_controller->parameters)
    {
        m_values.push_back(p.defaultValue);
    }
    Enter(m_controller->defaultState);
}

// Shared by the setters and getters: null means no such parameter, or one of another kind. Reports
// are remembered by name alone, so a name misused by SetBool and later by SetFloat logs once.
// m_reported is mutable because the getters are const.
const AnimatorController::Parameter* Animator::Lookup(std::string_view name, Kind kind,
                                                      const char* call) const
{
    const int index = m_controller ? m_controller->FindParameter(name) : -1;
    const AnimatorController::Parameter* p =
        index >= 0 ? &m_controller->parameters[static_cast<size_t>(index)] : nullptr;
    if (p != nullptr && p->kind == kind)
    {
        return p;
    }
    // Once per name: a caller in Update would otherwise fill the log every frame.
    if (m_reported.insert(std::string(name)).second)
    {
        const std::string where = "animator on " +
                                  (GetNode() != nullptr ? GetNode()->Name() : std::string("?")) + " (" +
                                  (m_controller ? m_controller->name : std::string("no controller")) + "): ";
        Debug::LogError(where + call + "(\"" + std::string(name) + "\"): " +
                        (p == nullptr ? std::string("no such parameter")
                                      : "the parameter is a " + std::string(KindName(p->kind)) + ", not a " +
                                            KindName(kind)));
    }
    return nullptr;
}

// `p` must point into the current controller's parameters, as Lookup's result does. The offset
// fits m_values because Restart pushes one value per parameter in the same order.
size_t Animator::IndexOf(const AnimatorController::Parameter* p) const
{
    return static_cast<size_t>(p - m_controller->parameters.data());
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (const auto* p = Lookup(name, Kind::Bool, "SetBool"))
    {
        m_values[IndexOf(p)] = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(std::string_view name) const
{
    const auto* p = Lookup(name, Kind::Bool, "GetBool");
    return p != nullptr && m_values[IndexOf(p)] != 0.0f;
}

// The trigger stays set until a transition that tests it is taken, ResetTrigger is called or the
// animator restarts. Setting it twice before then counts once.
void Animator::SetTrigger(std::string_view name)
{
    if (const auto* p = Lookup(name, Kind::Trigger, "SetTrigger"))
    {
        m_values[IndexOf(p)] = 1.0f;
    }
}

void Animator::ResetTrigger(std::string_view name)
{
    if (const auto* p = Lookup(name, Kind::Trigger, "ResetTrigger"))
    {
        m_values[IndexOf(p)] = 0.0f;
    }
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (const auto* p = Lookup(name, Kind::Float, "SetFloat"))
    {
        m_values[IndexOf(p)] = value;
    }
}

float Animator::GetFloat(std::string_view name) const
{
    const auto* p = Lookup(name, Kind::Float, "GetFloat");
    return p != nullptr ? m_values[IndexOf(p)] : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// States

void Animator::Play(std::string_view state)
{
    // An unknown state leaves the current one running untouched.
    const int index = m_controller ? m_controller->FindState(state) : -1;
    if (index < 0)
    {
        Debug::LogError("animator on " + (GetNode() != nullptr ? GetNode()->Name() : std::string("?")) +
                        " (" + (m_controller ? m_controller->name : std::string("no controller")) +
                        "): Play(\"" + std::string(state) + "\"): no such state");
        return;
    }
    Enter(static_cast<size_t>(index));
}

// The serial moves on even when the same state is entered again, which comparing m_state would
// miss.
void Animator::Enter(size_t state)
{
    m_state = state;
    m_time = 0.0;
    m_entryPending = true;
    ++m_serial;
}

const std::string& Animator::CurrentStateName() const
{
    return m_controller ? m_controller->states[m_state].name : kNoState;
}

bool Animator::IsInState(std::string_view state) const
{
    return m_controller && CurrentStateName() == state;
}

float Animator::NormalizedTime() const
{
    if (!m_controller)
    {
        return 0.0f;
    }
    return static_cast<float>(m_time / m_controller->states[m_state].clip->length);
}

// Only looks: a trigger is not used up here, so testing a transition that is then not taken leaves
// it set. Advance clears it.
bool Animator::Holds(const AnimatorController::Condition& c) const
{
    const float v = m_values[c.parameter];
    switch (c.test)
    {
    case AnimatorController::Test::IsTrue:
    case AnimatorController::Test::Triggered:
        return v != 0.0f;
    case AnimatorController::Test::IsFalse:
        return v == 0.0f;
    case AnimatorController::Test::Greater:
        return v > c.threshold;
    case AnimatorController::Test::Less:
        return v < c.threshold;
    }
    return false;
}

const AnimatorController::Transition* Animator::ChooseTransition() const
{
    const double normalized = NormalizedTime();
    auto ready = [&](const AnimatorController::Transition& t)
    {
        if (t.exitTime && normalized + kTimeEpsilon < *t.exitTime)
        {
            return false;
        }
        // all_of is true for an empty list, so a transition with only an exit time depends on that
        // alone.
        return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); });
    };
    // The order of `tried` is the priority: the first ready transition wins.
    for (const size_t i : m_controller->tried[m_state])
    {
        const AnimatorController::Transition& t = m_controller->transitions[i];
        if (ready(t))
        {
            return &t;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The animation step

double Animator::LocalTime(const AnimationClip& clip) const
{
    // With a length of 0.5 and 1.25 seconds in the state, a looping clip is sampled at 0.25 and
    // any other at 0.5.
    return clip.loop ? std::fmod(m_time, static_cast<double>(clip.length))
                     : std::min(m_time, double(clip.length));
}

// Tracks the clip does not have leave the node as it is. The empty() tests are needed because
// sampling an empty track gives a default value, which would overwrite the node's own.
void Animator::ApplyTracks(const AnimationClip& clip)
{
    const float t = static_cast<float>(LocalTime(clip));
    Node* node = GetNode();
    if (!clip.scale.empty())
    {
        node->SetLocalScale(clip.ScaleAt(t));
    }
    if (!clip.sprite.empty() || !clip.color.empty())
    {
        if (auto* renderer = node->GetComponent<SpriteRenderer>())
        {
            if (const std::string* sprite = clip.SpriteAt(t))
            {
                renderer->AssignSprite(*sprite);
            }
            if (!clip.color.empty())
            {
                renderer->SetColor(clip.ColorAt(t));
            }
        }
    }
    if (!clip.colliderSize.empty())
    {
        const Vector2 size = clip.ColliderSizeAt(t);
        // The flag is needed besides the comparison: after a restart m_colliderSize still holds an
        // old value that the first sample may equal.
        if (!m_colliderSizeSent || !(size == m_colliderSize))
        {
            m_colliderSize = size;
            m_colliderSizeSent = true;
            if (ColliderSizeTarget)
            {
                ColliderSizeTarget(size);
            }
            else if (BoxCollider2D* box = GetNode()->GetComponent<BoxCollider2D>())
            {
                box->SetSize(size); // without a hook, the node's own box follows the clip
            }
        }
    }
}

// False once a handler has caused any state entry, be it by Play, a new controller or a restart,
// or has left the animator inactive or disabled.
bool Animator::StillRunning(unsigned serial) const
{
    return serial == m_serial && IsActiveAndEnabled();
}

// Fires what lies within the slack of time 0. FireEvents begins just above that slack, so these
// events do not fire again in the next step.
bool Animator::FireEntryEvents(const std::shared_ptr<const AnimationClip>& clip)
{
    const unsigned serial = m_serial;
    for (const auto& e : clip->events)
    {
        if (e.time > kTimeEpsilon)
        {
            break;
        }
        GetNode()->SendOperation(e.operation);
        if (!StillRunning(serial))
        {
            return false;
        }
    }
    return true;
}

bool Animator::FireEvents(const std::shared_ptr<const AnimationClip>& clip, double from, double to)
{
    if (clip->events.empty())
    {
        return true;
    }
    const unsigned serial = m_serial;
    const double length = clip->length;
    // Windows (from + eps, to + eps] tile the timeline, so no event fires twice or is skipped.
    const double lo = from + kTimeEpsilon;
    const double hi = to + kTimeEpsilon;
    // `cycle` counts loops since the state was entered. With a length of 0.5, an event at 0.1 and
    // a step from 0.45 to 0.65, cycle 0 puts the event at 0.1, already past; cycle 1 puts it at
    // 0.6, so it fires; cycle 2 would start at 1.0 and ends the loop.
    double cycle = clip->loop ? std::floor(lo / length) : 0.0;
    if (clip->loop)
    {
        // Drops the oldest loops of an oversized step: if it ends in cycle 1000, events before
        // cycle 936 are not fired.
        cycle = std::max(cycle, std::floor(hi / length) - kMaxCyclesPerStep);
    }
    for (; cycle * length <= hi; cycle += 1.0)
    {
        for (const auto& e : clip->events)
        {
            const double at = cycle * length + e.time;
            if (at <= lo || at > hi)
            {
                continue;
            }
            GetNode()->SendOperation(e.operation);
            // The remaining events belong to a state that has been left.
            if (!StillRunning(serial))
            {
                return false;
            }
        }
        if (!clip->loop)
        {
            break;
        }
    }
    return true;
}

// Takes one of three paths: shows a newly entered state, does nothing because time stands still,
// or moves on and fires the events passed.
void Animator::Advance(float dt)
{
    if (!m_controller || !IsActiveAndEnabled())
    {
        return;
    }
    // Only an event's handler can swap the controller or end the animator: the clip is held
    // (a counted copy) only when it has events to fire.
    const AnimatorController& controller = *m_controller;
    // Transitions wait while an entry is pending, so a state shows its first frame before it can
    // be left.
    if (!m_entryPending)
    {
        if (const AnimatorController::Transition* t = ChooseTransition())
        {
            // Left set, the trigger could set off another transition in the next step. Triggers
            // that this transition does not test keep their value.
            for (const auto& c : t->conditions)
            {
                if (c.test == AnimatorController::Test::Triggered)
                {
                    m_values[c.parameter] = 0.0f;
                }
            }
            // Control goes on into the pending branch below, so the target's first frame shows in
            // this same step.
            Enter(t->to);
        }
    }

    // Must be looked up after the transition, which may have changed m_state.
    const std::shared_ptr<const AnimationClip>& stateClip = controller.states[m_state].clip;
    const AnimationClip& clip = *stateClip;
    if (m_entryPending)
    {
        // Cleared before the events fire: a handler that calls Play sets it again, and clearing it
        // afterwards would lose that entry.
        m_entryPending = false;
        ApplyTracks(clip);
        if (!clip.events.empty())
        {
            const std::shared_ptr<const AnimationClip> held = stateClip;
            FireEntryEvents(held);
        }
        return;
    }

    const double step = double(dt) * std::max(0.0f, m_speed) * controller.states[m_state].speed;
    const double from = m_time;
    double to = from + step;
    // Landing within the slack of the end snaps to it, so NormalizedTime reaches 1 and an event at
    // the very end still fires in this step.
    if (!clip.loop && to + kTimeEpsilon >= clip.length)
    {
        to = clip.length; // hold the last frame
    }
    // Covers a zero step, a speed of 0 and a finished clip. The tracks are not applied again, and
    // the final events do not repeat.
    if (to <= from)
    {
        return;
    }
    // Set before the events fire, so handlers see the new time and a Play that resets it to 0 is
    // not overwritten.
    m_time = to;
    ApplyTracks(clip);
    if (!clip.events.empty())
    {
        const std::shared_ptr<const AnimationClip> held = stateClip;
        FireEvents(held, from, to);
    }
}

// Because of the restart, parameters set while the animator was disabled are lost.
void Animator::OnEnable()
{
    GetScene()->RegisterAnimator(this);
    // Pooled objects come back as new: default state, default parameters.
    Restart();
}

// Pairs with OnEnable, which gave the scene a raw pointer to this animator.
void Animator::OnDisable()
{
    GetScene()->UnregisterAnimator(this);
}
