#pragma once
// Move, scale, rotate and value tweens bound to a node. A tween advances in scaled time (frame
// step 6) while its node is active in the hierarchy (it waits while the node is inactive), sets
// the exact target value on its last frame, calls its update callback every frame it advances and
// its completion callback after the final value is set. It dies with its node; callbacks bound to
// a behaviour are skipped once that behaviour is destroyed.

#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class Node;
class Behaviour;
class TweenManager;

class TweenHandle
{
  public:
    TweenHandle() = default;
    TweenHandle(TweenManager* manager, uint64_t id) : m_manager(manager), m_id(id) {}

    // Value tweens pass their value; move and scale tweens pass their progress in 0..1.
    TweenHandle& OnUpdate(Behaviour* owner, std::function<void(float)> fn);
    TweenHandle& OnComplete(Behaviour* owner, std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void(float)> fn) { return OnUpdate(nullptr, std::move(fn)); }
    TweenHandle& OnComplete(std::function<void()> fn) { return OnComplete(nullptr, std::move(fn)); }
    TweenHandle& Delay(float seconds);
    TweenHandle& IgnoreTimeScale(bool ignore = true);

    bool IsRunning() const;
    void Stop();
    uint64_t Id() const { return m_id; }

  private:
    TweenManager* m_manager = nullptr;
    uint64_t m_id = 0;
};

class TweenManager
{
  public:
    TweenHandle MoveTo(Node* node, Vector3 target, float duration, Ease ease = Ease::Linear);
    TweenHandle MoveLocalTo(Node* node, Vector3 target, float duration, Ease ease = Ease::Linear);
    TweenHandle MoveFromTo(Node* node, Vector3 from, Vector3 to, float duration, Ease ease = Ease::Linear);
    TweenHandle ScaleTo(Node* node, Vector3 target, float duration, Ease ease = Ease::Linear);
    TweenHandle RotateTo(Node* node, Vector3 eulerTarget, float duration, Ease ease = Ease::Linear);
    TweenHandle ValueTo(Node* node, float from, float to, float duration, Ease ease = Ease::Linear);

    // Kills every tween of the node without completion.
    void StopAll(Node* node);
    bool IsTweening(const Node* node) const;
    size_t Count() const;

    // Most frames have no tween at all: they cost one test.
    void Advance(float scaledDelta)
    {
        if (!m_states.empty())
        {
            AdvanceAll(scaledDelta);
        }
    }
    void Compact()
    {
        if (!m_states.empty())
        {
            CompactAll();
        }
    }

  private:
    friend class TweenHandle;

    enum class Kind
    {
        Move,
        MoveLocal,
        Scale,
        Rotate,
        Value,
    };

    struct State
    {
        uint64_t id = 0;
        Kind kind = Kind::Value;
        Handle<Node> node;
        Ease ease = Ease::Linear;
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        bool started = false;
        bool fromGiven = false;
        bool ignoreTimeScale = false;
        bool dead = false;
        Vector3 from;
        Vector3 to;
        Handle<Behaviour> updateOwner;
        bool updateOwned = false;
        std::function<void(float)> onUpdate;
        Handle<Behaviour> completeOwner;
        bool completeOwned = false;
        std::function<void()> onComplete;
    };

    void AdvanceAll(float scaledDelta);
    void CompactAll();
    TweenHandle Add(Kind kind, Node* node, Vector3 from, bool fromGiven, Vector3 to, float duration,
                    Ease ease);
    State* Find(uint64_t id);
    const State* Find(uint64_t id) const;
    Vector3 Current(const State& s, const Node& node) const;
    void Apply(State& s, Node& node, Vector3 value);

    std::deque<State> m_states; // deque: callbacks may add tweens without moving the running one
    uint64_t m_nextId = 1;
};

// Shorthands on the current scene's tweens.
namespace Tween
{
TweenHandle MoveTo(Node* node, Vector3 target, float duration, Ease ease = Ease::Linear);
TweenHandle MoveLocalTo(Node* node, Vector3 target, float duration, Ease ease = Ease::Linear);
TweenHandle ScaleTo(Node* node, Vector3 target, float duration, Ease ease = Ease::Linear);
TweenHandle RotateTo(Node* node, Vector3 eulerTarget, float duration, Ease ease = Ease::Linear);
TweenHandle ValueTo(Node* node, float from, float to, float duration, Ease ease = Ease::Linear);
void StopAll(Node* node);
} // namespace Tween
