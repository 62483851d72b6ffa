#pragma once
// Animation controllers: named states with clips, bool/trigger/float parameters driving
// transitions, clips that change sprite, scale, colour and collider size over time and fire
// events that call named operations on the node's behaviours. Advanced in frame step 6.
//
// Each animation step, in order:
//   - a state entered since the last step (the default state on enable, Play, a transition
//     decided in an earlier step) shows its first frame and fires its events at time 0; nothing
//     else happens in that step
//   - otherwise the first transition whose conditions hold is taken (any-state transitions are
//     checked first), consuming the triggers it tests; the target is entered as above
//   - otherwise the state's time moves on by dt x animator speed x state speed, the tracks are
//     applied and the events passed on the way fire in time order (on every loop of a looping
//     clip; a clip that does not loop holds its last frame and fires its events once)
// An event handler that changes the state, disables the animator or destroys it ends the step.

#include "engine/AnimatorController.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class Animator : public Behaviour
{
    TS_BEHAVIOUR(Animator)
    TS_ENGINE_SLOT(Animator)
  public:
    // By resource name ("Animations/Spring"); a refused or missing controller leaves the animator idle.
    void SetControllerName(std::string name);
    const std::string& ControllerName() const { return m_controllerName; }
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return m_controller.get(); }

    // Scales every state's time; clips do not play backwards, so below 0 counts as 0.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    // Parameters. An unknown name, or one of another kind, logs once per animator and does nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Jumps to a state at time 0 (re-entering the current one restarts it).
    void Play(std::string_view state);
    // Empty without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const;
    // Time in the state over its clip's length; grows past 1 for a looping clip, stops at 1 otherwise.
    float NormalizedTime() const;

    // The collider size track's current value, and the hook the physics side sets to follow it
    // (called when the value changes).
    Vector2 ColliderSize() const { return m_colliderSize; }
    std::function<void(Vector2)> ColliderSizeTarget;

    void Advance(float dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    const AnimatorController::Parameter* Lookup(std::string_view name, AnimatorController::ParameterKind kind,
                                                const char* call) const;
    size_t IndexOf(const AnimatorController::Parameter* p) const;
    void Restart();
    void Enter(size_t state);
    const AnimatorController::Transition* ChooseTransition() const;
    bool Holds(const AnimatorController::Condition& c) const;
    double LocalTime(const AnimationClip& clip) const;
    void ApplyTracks(const AnimationClip& clip);
    // Events whose time in the state lies in (from, to]; false when a handler ended the step.
    bool FireEvents(const std::shared_ptr<const AnimationClip>& clip, double from, double to);
    bool FireEntryEvents(const std::shared_ptr<const AnimationClip>& clip);
    bool StillRunning(unsigned serial) const;

    std::string m_controllerName;
    std::shared_ptr<const AnimatorController> m_controller;
    float m_speed = 1.0f;
    std::vector<float> m_values; // per parameter; bools and triggers 0 or 1
    size_t m_state = 0;
    double m_time = 0.0; // seconds into the state, clamped to the length for a clip that does not loop
    bool m_entryPending = false;
    unsigned m_serial = 0; // moves on with every state entry, so a handler's Play is noticed
    Vector2 m_colliderSize;
    bool m_colliderSizeSent = false;
    mutable std::set<std::string, std::less<>> m_reported;
};
