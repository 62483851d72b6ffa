#pragma once
// Behaviours: the code attached to scene nodes.
//
// Lifecycle, in order:
//   Awake       once, the first time the node is active in the hierarchy ("at creation")
//   OnEnable    each time the behaviour becomes active and enabled
//   Start       once, before its first Update (frame step 3); a behaviour that has not started
//               gets no FixedUpdate or Update yet
//   FixedUpdate each fixed physics step (frame step 2)
//   Update      each frame (step 4);  LateUpdate after tweens and animation (step 7)
//   OnDisable   each time it stops being active and enabled; its routines stop then
//   OnDestroy   once, when its destruction is carried out at the end of the frame
// A behaviour marked for destruction gets no further call of any kind (routine step, delayed
// call, tween or animation callback, callback-list call, contact report), only OnDisable and
// OnDestroy when the destruction is carried out.

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TypeRegistry.h"

#include <string>
#include <string_view>

class Node;
class Scene;
struct Collision2D;
class Collider2D;

// A pointer (the first touch or the mouse) over UI, in screen pixels with the bottom-left origin.
struct PointerEvent
{
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
};

// Engine components that are looked up all the time (by the UI, drawing, physics and the camera):
// a node keeps its first one of each kind in a slot, so GetComponent needs no scan with casts.
enum class EngineSlot : signed char
{
    None = -1,
    UIRect,
    Canvas,
    UIImage,
    UIText,
    UIScrollView,
    Rigidbody2D,
    SpriteRenderer,
    Animator,
    Camera,
    Count,
};

// In the class body of such a component: its slot, for it and the classes derived from it.
#define TS_ENGINE_SLOT(Class)                                                                                \
  public:                                                                                                    \
    using EngineSlotOwner = Class;                                                                           \
    static constexpr EngineSlot kEngineSlot = EngineSlot::Class;                                             \
    EngineSlot SlotKind() const override                                                                     \
    {                                                                                                        \
        return EngineSlot::Class;                                                                            \
    }                                                                                                        \
                                                                                                             \
  private:

class Behaviour : public Object
{
  public:
    static const TypeInfo& StaticType();
    virtual const TypeInfo* GetTypeInfo() const { return &StaticType(); }

    Behaviour() = default;
    ~Behaviour() override;

    Node* GetNode() const { return m_node; }
    Scene* GetScene() const;
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_started; }

    // Timed routines, started and stopped by name.
    void StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Delayed calls of a registered operation; they keep their schedule while the node is inactive.
    void Invoke(std::string_view operation, float seconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

    // Calls a registered operation now; false (and a log line) when the class has none by that name.
    bool CallOperation(std::string_view operation);
    bool HasOperation(std::string_view operation) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contact and trigger reports, delivered after the physics step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    // UI pointer events. They go to the behaviours of the topmost hit UI node, or of its nearest
    // ancestor that has a behaviour answering true to HandlesPointer.
    virtual bool HandlesPointer() const { return false; }
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}

    // The pointer over this node's colliders in the world (when no UI is hit there).
    virtual void OnMouseDown() {}
    virtual void OnMouseOver() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    // Engine-side hooks for built-in components (animator, sprite, physics), kept apart from the
    // game's lifecycle calls.
    virtual void OnAttached() {}
    virtual EngineSlot SlotKind() const { return EngineSlot::None; }

  private:
    friend class Node;
    friend class Scene;

    Node* m_node = nullptr;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyCalled = false;
    bool m_enabledState = false; // OnEnable ran and OnDisable has not
    bool m_inFrame = false;      // started, active and enabled (in the update list when it has hooks)
    int m_activeIndex = -1;      // slot in the scene's update list
    int m_routineCount = 0;
    EngineSlot m_engineSlot = EngineSlot::None; // SlotKind(), noted when attached
    unsigned m_frameHooks = 0;                  // FrameHooks it overrides, noted when attached
};
