#pragma once
// A checked controller definition: parameters with defaults, states with clips and speeds,
// transitions with conditions and exit times, and the default state. Parsed from a content text
// once per resource name and shared by every animator that uses it; a refused text logs one line
// naming the resource and the problem. The text format is in docs/animation-format.md.

#include "engine/AnimationClip.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AnimatorController
{
  public:
    enum class ParameterKind
    {
        Bool,
        Trigger,
        Float,
    };
    struct Parameter
    {
        std::string name;
        ParameterKind kind = ParameterKind::Bool;
        float defaultValue = 0.0f; // bools and triggers: 0 or 1
    };

    enum class Test
    {
        IsTrue,
        IsFalse,
        Triggered,
        Greater,
        Less,
    };
    struct Condition
    {
        size_t parameter = 0;
        Test test = Test::IsTrue;
        float threshold = 0.0f;
    };

    static constexpr int kAnyState = -1;
    struct Transition
    {
        int from = kAnyState; // a state index, or kAnyState
        size_t to = 0;
        std::vector<Condition> conditions;
        std::optional<float> exitTime; // normalized time of the state being left
        bool usesTrigger = false;
    };

    struct State
    {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions; // in authored order
    size_t defaultState = 0;
    // Per state, the transitions that may leave it in the order they are tried: the any-state
    // ones first (less those that would re-enter it on a bool), then its own; made at load so an
    // animator does not walk the whole list twice a frame.
    std::vector<std::vector<size_t>> tried;
    void IndexTransitions();

    // -1 when there is none by that name.
    int FindState(std::string_view state) const;
    int FindParameter(std::string_view parameter) const;

    // The controller resource `name`, checked once and cached (a refusal is cached too, so it is
    // logged once); null when refused.
    static std::shared_ptr<const AnimatorController> Load(std::string_view name);
    // A controller from a text, not cached; `name` is what the log line calls it.
    static std::shared_ptr<const AnimatorController> FromText(std::string_view text, std::string_view name);
    static void ClearCache();
};
