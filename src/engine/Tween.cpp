/*
 * Moves, scales, turns or counts values over time by stepping a shared list of states. Each
 * starting call goes through Add, which stores a state and returns a handle holding only the
 * manager and an id; the handle's setters look the state up again by that id. AdvanceAll takes a
 * state through its delay, its start value, the write to the node and the callbacks. Stopping or
 * finishing only flags a state dead; CompactAll erases the flagged ones, so the list shrinks only
 * when compaction follows.
 */
#include "engine/Tween.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <algorithm>

TweenHandle& TweenHandle::OnUpdate(Behaviour* owner, std::function<void(float)> fn)
{
    // A default handle, or one whose state was already erased, makes this a no-op, and chaining
    // still works.
    if (auto* s = m_manager != nullptr ? m_manager->Find(m_id) : nullptr)
    {
        s->updateOwner = Handle<Behaviour>(owner);
        // Remembers that an owner was given, since an empty handle alone could mean either no
        // owner or a destroyed one.
        s->updateOwned = owner != nullptr;
        s->onUpdate = std::move(fn);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Behaviour* owner, std::function<void()> fn)
{
    if (auto* s = m_manager != nullptr ? m_manager->Find(m_id) : nullptr)
    {
        s->completeOwner = Handle<Behaviour>(owner);
        s->completeOwned = owner != nullptr;
        s->onComplete = std::move(fn);
    }
    return *this;
}

TweenHandle& TweenHandle::Delay(float seconds)
{
    if (auto* s = m_manager != nullptr ? m_manager->Find(m_id) : nullptr)
    {
        s->delay = std::max(0.0f, seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::IgnoreTimeScale(bool ignore)
{
    if (auto* s = m_manager != nullptr ? m_manager->Find(m_id) : nullptr)
    {
        s->ignoreTimeScale = ignore;
    }
    return *this;
}

bool TweenHandle::IsRunning() const
{
    // Also true during the delay and while the node is inactive.
    const auto* s = m_manager != nullptr ? m_manager->Find(m_id) : nullptr;
    return s != nullptr && !s->dead;
}

void TweenHandle::Stop()
{
    if (auto* s = m_manager != nullptr ? m_manager->Find(m_id) : nullptr)
    {
        // The node stays where the last step left it, and AdvanceAll skips the state from then on.
        s->dead = true;
    }
}

// Earlier tweens of the node keep running: with two moves on one node, the one added later writes
// last in each pass.
TweenHandle TweenManager::Add(Kind kind, Node* node, Vector3 from, bool fromGiven, Vector3 to, float duration,
                              Ease ease)
{
    State s;
    s.id = m_nextId++;
    s.kind = kind;
    s.node = Handle<Node>(node);
    s.ease = ease;
    // A negative duration becomes 0, which finishes on the first step.
    s.duration = std::max(0.0f, duration);
    s.from = from;
    s.fromGiven = fromGiven;
    s.to = to;
    m_states.push_back(std::move(s));
    return TweenHandle(this, m_states.back().id);
}

TweenHandle TweenManager::MoveTo(Node* node, Vector3 target, float duration, Ease ease)
{
    return Add(Kind::Move, node, {}, false, target, duration, ease);
}
TweenHandle TweenManager::MoveLocalTo(Node* node, Vector3 target, float duration, Ease ease)
{
    return Add(Kind::MoveLocal, node, {}, false, target, duration, ease);
}
TweenHandle TweenManager::MoveFromTo(Node* node, Vector3 from, Vector3 to, float duration, Ease ease)
{
    return Add(Kind::Move, node, from, true, to, duration, ease);
}
TweenHandle TweenManager::ScaleTo(Node* node, Vector3 target, float duration, Ease ease)
{
    return Add(Kind::Scale, node, {}, false, target, duration, ease);
}
TweenHandle TweenManager::RotateTo(Node* node, Vector3 eulerTarget, float duration, Ease ease)
{
    return Add(Kind::Rotate, node, {}, false, eulerTarget, duration, ease);
}
TweenHandle TweenManager::ValueTo(Node* node, float from, float to, float duration, Ease ease)
{
    // The number travels in x; y and z stay 0.
    return Add(Kind::Value, node, {from, 0, 0}, true, {to, 0, 0}, duration, ease);
}

void TweenManager::StopAll(Node* node)
{
    for (auto& s : m_states)
    {
        if (s.node.Id() == node->GetId())
        {
            s.dead = true;
        }
    }
}

bool TweenManager::IsTweening(const Node* node) const
{
    return std::any_of(m_states.begin(), m_states.end(),
                       [node](const State& s) { return !s.dead && s.node.Id() == node->GetId(); });
}

size_t TweenManager::Count() const
{
    return static_cast<size_t>(
        std::count_if(m_states.begin(), m_states.end(), [](const State& s) { return !s.dead; }));
}

// Returns dead states too, until they are erased; AdvanceAll relies on this to reach the
// completion callback of a tween it has just flagged.
TweenManager::State* TweenManager::Find(uint64_t id)
{
    for (auto& s : m_states)
    {
        if (s.id == id)
        {
            return &s;
        }
    }
    return nullptr;
}

const TweenManager::State* TweenManager::Find(uint64_t id) const
{
    return const_cast<TweenManager*>(this)->Find(id);
}

Vector3 TweenManager::Current(const State& s, const Node& node) const
{
    switch (s.kind)
    {
    case Kind::Move:
        return node.Position();
    case Kind::MoveLocal:
        return node.LocalPosition();
    case Kind::Scale:
        return node.LocalScale();
    // Angles are blended as plain numbers, not by the shortest way: from 350 to 10, linear, the
    // halfway value is 180.
    case Kind::Rotate:
        return node.LocalEulerAngles();
    case Kind::Value:
        return s.from;
    }
    return {};
}

void TweenManager::Apply(State& s, Node& node, Vector3 value)
{
    switch (s.kind)
    {
    case Kind::Move:
        node.SetPosition(value);
        break;
    case Kind::MoveLocal:
        node.SetLocalPosition(value);
        break;
    case Kind::Scale:
        node.SetLocalScale(value);
        break;
    case Kind::Rotate:
        node.SetLocalEulerAngles(value);
        break;
    // Nothing is written to the node; the number leaves only through onUpdate.
    case Kind::Value:
        break;
    }
}

void TweenManager::AdvanceAll(float scaledDelta)
{
    // Callbacks may add tweens; the deque keeps `s` where it is, and new ones wait for the next frame.
    const size_t n = m_states.size();
    for (size_t i = 0; i < n; ++i)
    {
        State& s = m_states[i];
        if (s.dead)
        {
            continue;
        }
        Node* node = s.node.Get();
        if (node == nullptr)
        {
            // No completion callback runs for a lost node.
            s.dead = true;
            continue;
        }
        if (!node->ActiveInHierarchy())
        {
            // Neither delay nor elapsed time moves here, so the tween resumes where it paused.
            continue;
        }
        float dt = s.ignoreTimeScale ? Time::UnscaledDeltaTime() : scaledDelta;
        if (s.delay > 0.0f)
        {
            s.delay -= dt;
            if (s.delay > 0.0f)
            {
                continue;
            }
            // The part of the frame past the delay counts as tween time: a delay of 0.05 at 0.02
            // per frame leaves 0.01 for the tween on the third frame.
            dt = -s.delay;
            s.delay = 0.0f;
        }
        if (!s.started)
        {
            s.started = true;
            if (!s.fromGiven)
            {
                // Read after the delay, so the tween starts from wherever the node is by then.
                s.from = Current(s, *node);
            }
        }
        s.elapsed += dt;
        // Testing for zero duration first also keeps the division below from dividing by 0.
        const bool finished = s.duration <= 0.0f || s.elapsed >= s.duration;
        const float t = finished ? 1.0f : s.elapsed / s.duration;
        const float k = Evaluate(s.ease, t);
        const Vector3 value = finished ? s.to : s.from + (s.to - s.from) * k;
        Apply(s, *node, value);
        if (finished)
        {
            // Set before the callbacks, so on the last step they already see IsRunning() as false.
            s.dead = true;
        }
        const uint64_t id = s.id;
        if (s.onUpdate && (!s.updateOwned || s.updateOwner))
        {
            // Other kinds get progress before easing: halfway through a move gives 0.5 whatever
            // the ease, while a linear value tween from 10 to 20 gives 15.
            s.onUpdate(s.kind == Kind::Value ? value.x : t);
        }
        if (finished)
        {
            State* again = Find(id);
            if (again != nullptr && again->onComplete && (!again->completeOwned || again->completeOwner))
            {
                // Moved to a local and cleared first, so it runs at most once.
                auto fn = std::move(again->onComplete);
                again->onComplete = nullptr;
                fn();
            }
        }
    }
}

void TweenManager::CompactAll()
{
    // Erasing shifts the deque, so this must not run from a callback while AdvanceAll holds a
    // reference into it.
    std::erase_if(m_states, [](const State& s) { return s.dead; });
}

namespace Tween
{
TweenHandle MoveTo(Node* node, Vector3 target, float duration, Ease ease)
{
    // Needs a current scene; the tween stays with that scene's manager.
    return Scene::Current()->Tweens().MoveTo(node, target, duration, ease);
}
TweenHandle MoveLocalTo(Node* node, Vector3 target, float duration, Ease ease)
{
    return Scene::Current()->Tweens().MoveLocalTo(node, target, duration, ease);
}
TweenHandle ScaleTo(Node* node, Vector3 target, float duration, Ease ease)
{
    return Scene::Current()->Tweens().ScaleTo(node, target, duration, ease);
}
TweenHandle RotateTo(Node* node, Vector3 eulerTarget, float duration, Ease ease)
{
    return Scene::Current()->Tweens().RotateTo(node, eulerTarget, duration, ease);
}
TweenHandle ValueTo(Node* node, float from, float to, float duration, Ease ease)
{
    return Scene::Current()->Tweens().ValueTo(node, from, to, duration, ease);
}
void StopAll(Node* node)
{
    Scene::Current()->Tweens().StopAll(node);
}
} // namespace Tween
