#pragma once
// What must hold for any input to the readers that need the whole game: templates and scenes,
// animator controllers and clips, settings, automation scripts, and stage texts placed into a
// headless world. As in FuzzChecks.h, each returns "" when the input behaved, else what went wrong.

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/SpriteRenderer.h"
#include "engine/Storage.h"
#include "engine/Template.h"
#include "game/AutomationScript.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "world/ObjectLoadManager.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace FuzzGameChecks
{
inline bool Finite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// No byte that could garble a terminal may reach a message.
inline bool Printable(const std::string& message)
{
    for (char c : message)
    {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f)
        {
            return false;
        }
    }
    return true;
}

// A template (or scene) is refused with a reason, or it can be copied into a scene, run for two
// frames and destroyed.
inline std::string Template(std::string_view text)
{
    Debug::ClearCapture();
    std::string error;
    auto tmpl = NodeTemplate::FromText(text, "fuzz", error);
    if (!tmpl)
    {
        return error.empty() ? "refused without a reason" : "";
    }
    Scene scene;
    Node* copy = scene.Instantiate(*tmpl);
    if (copy == nullptr)
    {
        return "an accepted template gave no copy";
    }
    scene.StepFrames(2);
    scene.Destroy(copy);
    scene.StepFrame();
    return "";
}

// A controller and a clip from the same text: each is refused, or plays without a hang and with a
// finite scale whatever its parameters are set to.
inline std::string Animation(std::string_view text)
{
    Debug::ClearCapture();
    std::string error;
    if (auto json = Json::Parse(text, error))
    {
        std::string why;
        if (auto clip = AnimationClip::FromJson(*json, why))
        {
            for (float t : {0.0f, clip->length * 0.5f, clip->length})
            {
                if (!Finite(clip->ScaleAt(t)))
                {
                    return "a clip gives a scale that is not a number";
                }
                (void)clip->SpriteAt(t);
                (void)clip->ColorAt(t);
                (void)clip->ColliderSizeAt(t);
            }
        }
        else if (why.empty())
        {
            return "a clip refused without a reason";
        }
    }
    auto controller = AnimatorController::FromText(text, "fuzz");
    if (!controller)
    {
        return Debug::Captured().empty() ? "a controller refused without a line" : "";
    }
    Scene scene;
    Node* node = scene.CreateNode("Animated");
    node->AddComponent<SpriteRenderer>();
    auto* animator = node->AddComponent<Animator>();
    animator->SetController(controller);
    scene.StepFrame();
    for (const AnimatorController::Parameter& p : controller->parameters)
    {
        animator->SetBool(p.name, true);
        animator->SetTrigger(p.name);
        animator->SetFloat(p.name, 1e9f);
    }
    scene.StepFrames(3);
    animator->Advance(1000.0f); // a long stall: every exit time passes at once
    for (const AnimatorController::State& s : controller->states)
    {
        animator->Play(s.name);
        animator->Advance(0.5f);
    }
    if (!Finite(node->LocalScale()))
    {
        return "an animator left a scale that is not a number";
    }
    return "";
}

// Settings from a text: refused with a reason, or every key reads back as a finite number or text.
inline std::string SettingsText(std::string_view text)
{
    std::string error;
    if (!Settings::ReadFromText(text, error))
    {
        return error.empty() ? "refused without a reason" : "";
    }
    auto json = Json::Parse(text, error);
    if (!json || !json->is_object())
    {
        return "settings accepted a text that is not an object";
    }
    for (const auto& [key, value] : json->items())
    {
        (void)value;
        if (!std::isfinite(Settings::GetFloat(key, 0.5f)))
        {
            return "a setting reads as a float that is not a number";
        }
        (void)Settings::GetInt(key, 3);
        (void)Settings::GetString(key, "x");
        if (!Settings::HasKey(key))
        {
            return "a key that was read is not there";
        }
    }
    Settings::Reload(); // back to the file, for the next input
    return "";
}

// A script is refused naming its line, in printable bytes, or every command is within its ranges.
inline std::string Script(std::string_view text)
{
    std::string error;
    auto commands = AutomationScript::Parse(text, error);
    if (!commands)
    {
        if (error.rfind("line ", 0) != 0)
        {
            return "refused without naming the line: " + error;
        }
        return Printable(error) ? "" : "a refusal shows raw control bytes";
    }
    long long waited = 0;
    for (const ScriptCommand& c : *commands)
    {
        waited += c.frames;
        if (c.frames < 0 || !(c.angle >= 0.0f && c.angle <= 90.0f) || !(c.power >= 0.0f && c.power <= 1.0f) ||
            !std::isfinite(c.x) || !std::isfinite(c.y))
        {
            return "accepted a command out of its range";
        }
    }
    return waited <= AutomationScript::kMaxRunFrames ? "" : "accepted a script that waits past the limit";
}

// The running game for Placement: the main scene with stage 0-0 started; false with `error` set.
inline bool BootWorld(Scene& scene, std::string& error)
{
    return GameBoot::LoadMainScene(scene, error) != nullptr && GameBoot::StartStage(0, 0, error);
}

// A stage text placed into the running game: refused with a line, or placed and stepped with every
// object at a finite place. The world is built once and reused, as the game reuses its scene.
inline std::string Placement(Scene& scene, std::string_view text)
{
    Debug::ClearCapture();
    ObjectLoadManager* loader = GameProcess::m_lGameProcess->objectLoadManager();
    if (!loader->OnLoadStageObject(text, "fuzz"))
    {
        return Debug::Captured().empty() ? "refused without a line" : "";
    }
    scene.StepFrames(5);
    Node* root = loader->m_Parent.Get();
    for (size_t i = 0; root != nullptr && i < root->ChildCount(); ++i)
    {
        if (!Finite(root->Child(i)->Position()))
        {
            return "an object ended up at a place that is not a number";
        }
    }
    return "";
}
} // namespace FuzzGameChecks
