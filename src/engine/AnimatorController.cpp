/*
 * Turns a JSON text into a checked, indexed controller, or into one log line and a null pointer.
 * Load looks in a process-wide cache and on a miss passes the resource text to FromText, which
 * parses it and has Build run the section readers over one controller. Each reader appends to that
 * controller and looks up names in what earlier readers stored, so names become vector indices and
 * the reading order matters. The first problem stops the work with a message in a shared error
 * string. The transition index is built last, from the finished lists.
 */
#include "engine/AnimatorController.h"

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>

namespace
{
using Controller = AnimatorController;

// Accepted only as the "from" of a transition. ReadStates refuses it as a state name, so the two
// meanings cannot collide.
constexpr std::string_view kAnyStateName = "*";

constexpr std::pair<std::string_view, Controller::ParameterKind> kParameterKinds[] = {
    {"bool", Controller::ParameterKind::Bool},
    {"trigger", Controller::ParameterKind::Trigger},
    {"float", Controller::ParameterKind::Float},
};

// Returns a message for the first key outside the allowed list, or an empty string when all are
// known. Callers make sure obj is an object first. Refusing unknown keys turns a misspelled
// optional key into an error instead of a silently used default.
std::string UnknownKey(const nlohmann::json& obj, std::initializer_list<std::string_view> allowed)
{
    for (const auto& [key, value] : obj.items())
    {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        {
            return "unknown key \"" + key + "\"";
        }
    }
    return "";
}

std::string Quoted(std::string_view s)
{
    return "\"" + std::string(s) + "\"";
}

// The section is optional, and a controller without it has no parameters. Array order becomes the
// parameter index that conditions store, so the list must not be reordered after loading.
bool ReadParameters(const nlohmann::json& j, Controller& c, std::string& error)
{
    if (!j.contains("parameters"))
    {
        return true;
    }
    if (!j["parameters"].is_array())
    {
        error = "\"parameters\" must be an array";
        return false;
    }
    for (size_t i = 0; i < j["parameters"].size(); ++i)
    {
        const nlohmann::json& p = j["parameters"][i];
        const std::string where = "parameter " + std::to_string(i) + ": ";
        // The order of these tests matters: get<std::string>() throws on a value of another type,
        // so presence and type are checked before the text is read.
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() ||
            p["name"].get<std::string>().empty())
        {
            error = where + "needs a \"name\"";
            return false;
        }
        if (std::string e = UnknownKey(p, {"name", "type", "default"}); !e.empty())
        {
            error = where + e;
            return false;
        }
        Controller::Parameter param;
        param.name = p["name"].get<std::string>();
        // The new parameter is appended only at the end of the loop body, so this search sees just
        // the earlier ones and cannot match the entry being read.
        if (c.FindParameter(param.name) >= 0)
        {
            error = "parameter " + Quoted(param.name) + " is declared twice";
            return false;
        }
        // A missing type or one that is not a string ends in the same error as an unknown word.
        // The comparison is exact, so "Float" is refused while "float" is accepted.
        const std::string type =
            p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "";
        const auto kind = std::find_if(std::begin(kParameterKinds), std::end(kParameterKinds),
                                       [&](const auto& k) { return k.first == type; });
        if (kind != std::end(kParameterKinds))
        {
            param.kind = kind->second;
        }
        else
        {
            error =
                "parameter " + Quoted(param.name) + ": \"type\" must be \"bool\", \"trigger\" or \"float\"";
            return false;
        }
        if (p.contains("default"))
        {
            const nlohmann::json& d = p["default"];
            if (param.kind == Controller::ParameterKind::Float)
            {
                if (!d.is_number() || !std::isfinite(d.get<double>()))
                {
                    error = "parameter " + Quoted(param.name) + ": default must be a number";
                    return false;
                }
                param.defaultValue = d.get<float>();
            }
            else
            {
                if (!d.is_boolean())
                {
                    error = "parameter " + Quoted(param.name) + ": default must be true or false";
                    return false;
                }
                // All kinds share one float field: a default of true is stored as 1 and false as
                // 0. Without a "default" key the field keeps its initial 0.
                param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
            }
        }
        c.parameters.push_back(std::move(param));
    }
    return true;
}

// Unlike the other sections this one is required and may not be empty, which is what makes the
// initial default state index 0 valid. Each stored state has a unique name and a non-null clip,
// and ReadTransitions relies on that when it looks at the clip's loop flag.
bool ReadStates(const nlohmann::json& j, Controller& c, std::string& error)
{
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
    {
        error = "needs a non-empty \"states\" array";
        return false;
    }
    for (size_t i = 0; i < j["states"].size(); ++i)
    {
        const nlohmann::json& s = j["states"][i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            s["name"].get<std::string>().empty())
        {
            error = "state " + std::to_string(i) + ": needs a \"name\"";
            return false;
        }
        Controller::State state;
        state.name = s["name"].get<std::string>();
        const std::string where = "state " + Quoted(state.name) + ": ";
        if (state.name == kAnyStateName)
        {
            error = where + "\"*\" stands for any state and cannot name one";
            return false;
        }
        if (c.FindState(state.name) >= 0)
        {
            error = where + "declared twice";
            return false;
        }
        if (std::string e = UnknownKey(s, {"name", "clip", "speed"}); !e.empty())
        {
            error = where + e;
            return false;
        }
        if (!s.contains("clip"))
        {
            error = where + "needs a \"clip\"";
            return false;
        }
        std::string clipError;
        // A string is the name of a clip resource and is loaded by that name. Any other value is
        // handed to the clip parser as a definition written inline, and that parser reports what
        // is wrong with it.
        if (s["clip"].is_string())
        {
            const std::string clipName = s["clip"].get<std::string>();
            state.clip = AnimationClip::Load(clipName, clipError);
            if (!state.clip)
            {
                error = where + "clip " + clipName + ": " + clipError;
                return false;
            }
        }
        else
        {
            state.clip = AnimationClip::FromJson(s["clip"], clipError);
            if (!state.clip)
            {
                error = where + "clip: " + clipError;
                return false;
            }
        }
        if (s.contains("speed"))
        {
            // Zero is allowed and negative speeds are refused. When the key is absent the state
            // keeps its speed of 1.
            if (!s["speed"].is_number() || !std::isfinite(s["speed"].get<double>()) ||
                s["speed"].get<double>() < 0.0)
            {
                error = where + "\"speed\" must be a number of 0 or more";
                return false;
            }
            state.speed = s["speed"].get<float>();
        }
        c.states.push_back(std::move(state));
    }
    return true;
}

// Checks one condition against the kind of its parameter and appends it to t only when everything
// fits. Messages carry no transition number, because the caller puts that in front. The parameters
// must already be read, since the name is resolved to an index here.
bool ReadCondition(const nlohmann::json& k, const Controller& c, Controller::Transition& t,
                   std::string& error)
{
    if (!k.is_object() || !k.contains("parameter") || !k["parameter"].is_string())
    {
        error = "a condition needs a \"parameter\"";
        return false;
    }
    if (std::string e = UnknownKey(k, {"parameter", "is", "greater", "less"}); !e.empty())
    {
        error = "condition: " + e;
        return false;
    }
    const std::string name = k["parameter"].get<std::string>();
    const int index = c.FindParameter(name);
    if (index < 0)
    {
        error = "unknown parameter " + Quoted(name);
        return false;
    }
    Controller::Condition cond;
    cond.parameter = static_cast<size_t>(index);
    const Controller::Parameter& p = c.parameters[cond.parameter];
    const bool hasIs = k.contains("is");
    const bool hasGreater = k.contains("greater");
    const bool hasLess = k.contains("less");
    switch (p.kind)
    {
    case Controller::ParameterKind::Trigger:
        // A trigger is named alone, so any test key beside it is an error. One trigger among
        // several conditions is enough to mark the whole transition, and IndexTransitions reads
        // that mark to decide about re-entry.
        if (hasIs || hasGreater || hasLess)
        {
            error = "trigger " + Quoted(name) + " takes no test: it is met while set";
            return false;
        }
        cond.test = Controller::Test::Triggered;
        t.usesTrigger = true;
        break;
    case Controller::ParameterKind::Bool:
        // The value must be a real JSON boolean, so 1 or "true" is refused. The wanted value is
        // folded into the test itself, and the threshold stays unused.
        if (!hasIs || !k["is"].is_boolean() || hasGreater || hasLess)
        {
            error = "bool " + Quoted(name) + " needs \"is\": true or false";
            return false;
        }
        cond.test = k["is"].get<bool>() ? Controller::Test::IsTrue : Controller::Test::IsFalse;
        break;
    case Controller::ParameterKind::Float:
    {
        // The two flags are equal when both keys are given or neither is, so one comparison
        // refuses both cases. With only "greater": 0.5 they are true and false, the check passes,
        // and the condition becomes Greater with threshold 0.5.
        if (hasIs || hasGreater == hasLess)
        {
            error = "float " + Quoted(name) + " needs exactly one of \"greater\" or \"less\"";
            return false;
        }
        const nlohmann::json& v = hasGreater ? k["greater"] : k["less"];
        if (!v.is_number() || !std::isfinite(v.get<double>()))
        {
            error = "float " + Quoted(name) + ": the threshold must be a number";
            return false;
        }
        cond.test = hasGreater ? Controller::Test::Greater : Controller::Test::Less;
        cond.threshold = v.get<float>();
        break;
    }
    }
    t.conditions.push_back(cond);
    return true;
}

// Resolves state names to indices, so it has to run after ReadStates. The section is optional;
// without it no state can be left through a transition.
bool ReadTransitions(const nlohmann::json& j, Controller& c, std::string& error)
{
    if (!j.contains("transitions"))
    {
        return true;
    }
    if (!j["transitions"].is_array())
    {
        error = "\"transitions\" must be an array";
        return false;
    }
    for (size_t i = 0; i < j["transitions"].size(); ++i)
    {
        const nlohmann::json& tj = j["transitions"][i];
        const std::string where = "transition " + std::to_string(i) + ": ";
        if (!tj.is_object())
        {
            error = where + "expected an object";
            return false;
        }
        if (std::string e = UnknownKey(tj, {"from", "to", "conditions", "exitTime"}); !e.empty())
        {
            error = where + e;
            return false;
        }
        Controller::Transition t;
        if (!tj.contains("from") || !tj["from"].is_string() || !tj.contains("to") || !tj["to"].is_string())
        {
            error = where + "needs \"from\" and \"to\" state names";
            return false;
        }
        const std::string from = tj["from"].get<std::string>();
        const std::string to = tj["to"].get<std::string>();
        // For "*" the field keeps its initial kAnyState, which is -1. FindState also returns -1
        // for a missing name, so a failed lookup must be refused here or a misspelled state would
        // turn into an any-state transition.
        if (from != kAnyStateName)
        {
            t.from = c.FindState(from);
            if (t.from < 0)
            {
                error = where + "unknown state " + Quoted(from);
                return false;
            }
        }
        // "*" needs no special case as a target: no state can carry that name, so it is reported
        // as unknown.
        const int toIndex = c.FindState(to);
        if (toIndex < 0)
        {
            error = where + "unknown state " + Quoted(to);
            return false;
        }
        t.to = static_cast<size_t>(toIndex);
        if (tj.contains("conditions"))
        {
            if (!tj["conditions"].is_array())
            {
                error = where + "\"conditions\" must be an array";
                return false;
            }
            for (const nlohmann::json& k : tj["conditions"])
            {
                std::string e;
                if (!ReadCondition(k, c, t, e))
                {
                    error = where + e;
                    return false;
                }
            }
        }
        if (tj.contains("exitTime"))
        {
            const nlohmann::json& x = tj["exitTime"];
            // An exit time of 1.5 is accepted from a looping state and from any state, which has
            // no single clip to check against, but refused from a state whose clip does not loop.
            // Exactly 1 is accepted in each case.
            if (!x.is_number() || !std::isfinite(x.get<double>()) || x.get<double>() < 0.0)
            {
                error = where + "\"exitTime\" must be a normalized time of 0 or more";
                return false;
            }
            // A clip that does not loop stops at 1: a later exit time would never come.
            if (t.from != Controller::kAnyState && x.get<double>() > 1.0 &&
                !c.states[static_cast<size_t>(t.from)].clip->loop)
            {
                error = where + "exit time " + x.dump() + " is never reached by " + Quoted(from) +
                        ", whose clip does not loop";
                return false;
            }
            t.exitTime = x.get<float>();
        }
        // This tests whether an exit time was given, not its value, so 0 counts as one. An empty
        // "conditions" array counts as having none.
        if (t.conditions.empty() && !t.exitTime)
        {
            // It would fire on the first frame every time; almost always a forgotten condition.
            error = where + "has neither conditions nor an exit time";
            return false;
        }
        // The position in this list is also the priority: IndexTransitions keeps authored order
        // within each of its two groups.
        c.transitions.push_back(std::move(t));
    }
    return true;
}

// Without the key the index stays 0, so the first state in the file is the default.
bool ReadDefaultState(const nlohmann::json& j, Controller& c, std::string& error)
{
    if (!j.contains("defaultState"))
    {
        return true;
    }
    // A value that is not a string takes the same -1 path as an unknown name. The message uses
    // dump() because it can print a value of either sort.
    const int index = j["defaultState"].is_string() ? c.FindState(j["defaultState"].get<std::string>()) : -1;
    if (index < 0)
    {
        error = "\"defaultState\" " + j["defaultState"].dump() + " is not one of the states";
        return false;
    }
    c.defaultState = static_cast<size_t>(index);
    return true;
}

// The sections of a controller file with their readers, in reading order: a section may name
// what an earlier one declared (states name parameters, transitions name states).
struct Section
{
    std::string_view key;
    bool (*read)(const nlohmann::json& j, Controller& c, std::string& error);
};
constexpr Section kSections[] = {
    {"parameters", ReadParameters},
    {"states", ReadStates},
    {"defaultState", ReadDefaultState},
    {"transitions", ReadTransitions},
};

// Produces a complete controller or null with error filled in; it does not log. A reader that
// fails may leave the controller half filled, but that object is local and is dropped on return.
std::shared_ptr<const Controller> Build(const nlohmann::json& j, std::string_view name, std::string& error)
{
    if (!j.is_object())
    {
        error = "expected an object";
        return nullptr;
    }
    // The section table doubles as the list of allowed top-level keys. This runs before any reader
    // because most sections are optional: a misspelled "transition" would otherwise load as a
    // controller with no transitions.
    for (const auto& item : j.items())
    {
        const std::string& key = item.key();
        if (std::none_of(std::begin(kSections), std::end(kSections),
                         [&key](const Section& section) { return section.key == key; }))
        {
            error = "unknown key \"" + key + "\"";
            return nullptr;
        }
    }
    auto c = std::make_shared<Controller>();
    c->name = std::string(name);
    for (const Section& section : kSections)
    {
        if (!section.read(j, *c, error))
        {
            return nullptr;
        }
    }
    // Must follow all readers, since it needs the final number of states and the complete
    // transition list. The controller is handed out as const afterwards, so the index stays in
    // step with the lists.
    c->IndexTransitions();
    return c;
}

// Logs the refusal and returns null, so a caller can report and return in one expression.
std::shared_ptr<const Controller> Refuse(std::string_view name, const std::string& error)
{
    Debug::LogError("animation controller " + std::string(name) + ": " + error);
    return nullptr;
}

// The map is created on first use, so it does not depend on the order in which static objects are
// initialized. std::less<> lets Load search with a string_view without building a std::string for
// each lookup.
std::map<std::string, std::shared_ptr<const Controller>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const Controller>, std::less<>> cache;
    return cache;
}
} // namespace

// Takes states A (0) and B (1) with transition 0 from A to B and transition 1 from any state to B
// on a bool. A gets {1, 0}, the any-state one first although it was written later. B gets an empty
// list, because transition 1 would only re-enter it.
void AnimatorController::IndexTransitions()
{
    // Replaces any earlier index with one empty list per state, so a second call does not add
    // duplicates.
    tried.assign(states.size(), {});
    for (size_t s = 0; s < states.size(); ++s)
    {
        for (size_t i = 0; i < transitions.size(); ++i)
        {
            // Without this an any-state transition whose bool stays true would restart its state every frame.
            const Transition& t = transitions[i];
            // A trigger exempts a transition from the re-entry rule, so firing it again may
            // restart the state it leads to. Only any-state transitions are filtered: one written
            // from a state to itself is kept by the second loop.
            const bool reentry = t.to == s && !t.usesTrigger;
            if (t.from == kAnyState && !reentry)
            {
                tried[s].push_back(i);
            }
        }
        // A separate pass is needed to put the state's own transitions after all any-state ones,
        // wherever they stand in the file.
        for (size_t i = 0; i < transitions.size(); ++i)
        {
            if (transitions[i].from == static_cast<int>(s))
            {
                tried[s].push_back(i);
            }
        }
    }
}

// A linear search that also works on a half-read controller, which is how the readers find
// duplicates and resolve references. Names are unique after loading, so the first match is the
// only one.
int AnimatorController::FindState(std::string_view state) const
{
    for (size_t i = 0; i < states.size(); ++i)
    {
        if (states[i].name == state)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const
{
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        if (parameters[i].name == parameter)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromText(std::string_view text,
                                                                       std::string_view name)
{
    std::string error;
    std::optional<nlohmann::json> j = Json::Parse(text, error);
    if (!j)
    {
        return Refuse(name, error);
    }
    std::shared_ptr<const Controller> c;
    // If Build throws, c is still null and the exception text becomes the error, so this path ends
    // in the same single log line as an ordinary refusal.
    try
    {
        c = Build(*j, name, error);
    }
    catch (const nlohmann::json::exception& e)
    {
        // Every value is type-checked before it is read; this only guards against a check we missed.
        error = e.what();
    }
    return c ? c : Refuse(name, error);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name)
{
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end())
    {
        return it->second;
    }
    std::optional<std::string> text = Resources::LoadText(name);
    // FromText has already logged its own failures, so only a missing resource is refused here;
    // doing it for both would log twice.
    std::shared_ptr<const Controller> c = text ? FromText(*text, name) : Refuse(name, "no such resource");
    // A null result is stored as well, and the lookup above then returns it without reading the
    // resource again. A corrected resource is therefore picked up only after ClearCache.
    cache.emplace(std::string(name), c);
    return c;
}

// Controllers still held elsewhere stay alive through their shared pointers, along with their
// clips. The clip cache is emptied too, so that reloaded controllers do not pick up clips cached
// earlier.
void AnimatorController::ClearCache()
{
    Cache().clear();
    AnimationClip::ClearCache();
}
