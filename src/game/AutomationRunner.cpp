/*
 * Plays a parsed script against a newly loaded scene, frame by frame, and returns a JSON report of
 * how the stage ended. Run resets the global state, loads the scene, hooks a ClearWatch to the
 * judge's delegates and hands the commands to a Session, which steps the scene, queues touches and
 * records them for replay. The watch counts fails and continues; the session reads it, along with
 * the result windows, to decide whether to wait, answer or stop. The frames a session plays go
 * through Session::Step, where the frame cap is kept.
 */
#include "game/AutomationRunner.h"

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Template.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "game/SuccessManager.h"
#include "game/lPlayerResource.h"
#include "launch/PlayerInputManager.h"
#include "ui/UIFindManager.h"
#include "ui/UIManager.h"
#include "world/BrokenObject.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectPool.h"
#include "world/ObjectfindManager.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace
{
// These words go into the replay, so they must stay ones that ReadPhase in the script parser
// accepts.
const char* PhaseName(TouchPhase p)
{
    switch (p)
    {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Stationary:
        return "stationary";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Canceled:
        return "cancelled";
    }
    return "began";
}

// Counts balls at the moment of a clear, for the stars.
struct ClearWatch
{
    // Stays -1 until a clear; OnClear then stores a count of 0 or more.
    int ballsAtClear = -1;
    bool cleared = false;
    int fails = 0;
    int continues = 0;
    bool declined = false;
    void OnFail() { ++fails; }
    // Without the result windows' own parts, the judgement alone tells where the stage stands.
    const char* Result() const
    {
        if (cleared)
        {
            return "cleared";
        }
        if (fails == 0)
        {
            return "running";
        }
        // One fail with no continue taken gives "continue". Taking the offer makes it 1 fail and 1
        // continue, so "running" again; a second fail makes it 2 and 1, so "failed". Declining the
        // first offer gives "failed" at once.
        return (fails > continues && continues == 0 && !declined)
                   ? "continue"
                   : (fails > continues ? "failed" : "running");
    }
    void OnClear()
    {
        cleared = true;
        // Counted when the clear is reported, because frames played afterwards could change the
        // list.
        auto* balls = ObjectfindManager::instance != nullptr ? ObjectfindManager::instance->OnGetBallObjects()
                                                             : nullptr;
        ballsAtClear = balls != nullptr ? static_cast<int>(balls->size()) : 0;
    }
};

// Drives one run. It keeps references to the scene, the options and the watch, so all three must
// outlive it.
class Session
{
  public:
    Session(Scene& scene, const AutomationOptions& options, ClearWatch& watch)
        : m_scene(scene), m_options(options), m_watch(watch)
    {
    }

    long long frames = 0;
    // Set once the run has taken the most frames one run may: every wait then ends at once.
    bool over = false;

    void Step()
    {
        // At the cap no frame is played and only `over` is raised, so a loop that calls Step needs
        // a count of its own or a test of `over` to end.
        if (frames >= AutomationScript::kMaxRunFrames)
        {
            over = true;
            return;
        }
        m_scene.StepFrame();
        ++frames;
    }

    void Touch(TouchPhase phase, Vector2 p)
    {
        Input::QueueTouch(0, phase, p);
        m_replay << "wait " << (frames - m_lastTouchFrame) << "\n";
        m_replay << "touch " << PhaseName(phase) << " " << p.x << " " << p.y << "\n";
        Step(); // one event per frame, as a finger gives them
        // Set after the step, so the touch's own frame is not written as waiting: a touch that
        // ends at frame 11 and another begun at frame 16 give "wait 5" between them.
        m_lastTouchFrame = frames;
    }

    UIManager* Window(const char* name) const
    {
        return UIFindManager::instance != nullptr
                   ? UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, name)
                   : nullptr;
    }
    bool Shown(const char* name) const
    {
        UIManager* w = Window(name);
        return w != nullptr && w->GetNode()->ActiveInHierarchy();
    }
    // Either source is enough, so the end of a stage is noticed even where the result windows do
    // not exist.
    bool Judged() const
    {
        const std::string r = m_watch.Result();
        return Shown("SuccessWindow") || Shown("FailWindow") || r == "cleared" || r == "failed";
    }
    bool ContinueWaiting() const
    {
        return Shown("ContinueWindow") || std::string(m_watch.Result()) == "continue";
    }

    // Shares its name with the engine's Input class. `Input::` still finds the class, because a
    // name before :: is looked up among types and namespaces, not functions. Null when there is no
    // player manager or its input manager is of another type.
    PlayerInputManager* Input() const
    {
        return PlayerManager::instacne != nullptr
                   ? dynamic_cast<PlayerInputManager*>(PlayerManager::instacne->lPlayerInputManager())
                   : nullptr;
    }
    // No finger may be down either, so a new shot does not begin on top of an unfinished touch.
    bool ReadyToAim() const
    {
        PlayerInputManager* in = Input();
        return in != nullptr && in->IsReadingInput() && in->Phase() == InputType::AngleInput &&
               Input::TouchCount() == 0;
    }

    // Steps until `ready` or until the stage stops needing the player; false when it never came.
    template <class F> bool WaitFor(F&& ready)
    {
        for (int i = 0; i < m_options.patienceFrames; ++i)
        {
            // Asked before the reasons to give up, so a condition that already holds costs no
            // frame and wins over a stage that stops at the same moment.
            if (ready())
            {
                return true;
            }
            if (Judged() || ContinueWaiting() || over)
            {
                return false;
            }
            Step();
        }
        return false;
    }

    // The drags a person makes: aim, release after the guard time, then pull back and release.
    bool Shoot(float angle, float power)
    {
        if (!WaitFor([&] { return ReadyToAim(); }))
        {
            return false;
        }
        Camera* cam = Camera::Main();
        PlayerInputManager* in = Input();
        // Pixels per world unit. The orthographic size is half the view's height, so a screen 1000
        // pixels high with size 5 gives 100.
        const float ppu = static_cast<float>(::Screen::Height()) / (2.0f * cam->OrthographicSize());
        const Vector2 centre{static_cast<float>(::Screen::Width()) * 0.6f,
                             static_cast<float>(::Screen::Height()) * 0.5f};
        // A little past the limits, so 0 and 90 land exactly on the clamp.
        float delta = (angle - in->m_fDefalutAngle) * in->m_fMapHeight / 90.0f;
        // With a default angle of 45 and a map height of 10, an angle of 90 gives a drag of 5
        // units, which becomes 5.5 here.
        if (angle <= 0.0f)
        {
            delta -= 0.5f;
        }
        else if (angle >= 90.0f)
        {
            delta += 0.5f;
        }
        Touch(TouchPhase::Began, centre);
        Touch(TouchPhase::Moved, {centre.x, centre.y + delta * ppu});
        // `over` must be tested: at the cap Step plays no more frames, the timer stands still and
        // the loop would not end.
        while (in->ClickTimer() <= PlayerInputManager::kReleaseGuardSeconds + 0.02f && !over)
        {
            Step();
        }
        Touch(TouchPhase::Ended, {centre.x, centre.y + delta * ppu});
        // Gives the release one more frame before the second press begins.
        Step();
        // The pull grows with the square root of the power: 0.25 pulls half of fPowerDistance and
        // 1 pulls all of it.
        const float distance = std::sqrt(std::max(0.0f, power)) * in->fPowerDistance;
        Touch(TouchPhase::Began, centre);
        if (distance > 0.0f)
        {
            // Pulled back away from the target, the way a slingshot is drawn.
            Touch(TouchPhase::Moved, {centre.x - distance * ppu, centre.y});
        }
        Touch(TouchPhase::Ended, {centre.x - distance * ppu, centre.y});
        return true;
    }

    bool Answer(bool takeContinue)
    {
        // The second test catches an offer that appears in the last frame WaitFor plays, after
        // which its loop makes no further check.
        if (!WaitFor([&] { return ContinueWaiting(); }) && !ContinueWaiting())
        {
            return false;
        }
        UIManager* window = Window("ContinueWindow");
        const char* op = takeContinue ? "OnContinue" : "OnDecline";
        // The watch learns the answer before the operation runs, so whatever the operation sets
        // off is judged with that answer already counted.
        if (takeContinue)
        {
            ++m_watch.continues;
        }
        else
        {
            m_watch.declined = true;
        }
        if (window != nullptr && window->HasOperation(op))
        {
            window->CallOperation(op);
        }
        else
        {
            // The window's own buttons come with the result windows; do what they do.
            if (window != nullptr)
            {
                window->Show(false);
            }
            if (takeContinue)
            {
                GameProcess::m_lGameProcess->objectLoadManager()->OnReTryGame();
            }
            else
            {
                GameProcess::m_lGameProcess->SetbEnableReTryGame(false); // no continue: the fail window
                GameProcess::m_lGameProcess->OnGameStageisFail();
            }
        }
        Step();
        return true;
    }

    // After the script: let the ball in flight finish, until the stage waits for the player.
    void Settle()
    {
        // Bounded by the patience count, so a stage that does not come to rest is still reported.
        for (int i = 0; i < m_options.patienceFrames; ++i)
        {
            if (Judged() || ContinueWaiting() || ReadyToAim())
            {
                return;
            }
            Step();
        }
    }

    std::string Replay() const { return m_replay.str(); }

  private:
    Scene& m_scene;
    const AutomationOptions& m_options;
    ClearWatch& m_watch;
    std::ostringstream m_replay;
    long long m_lastTouchFrame = 0;
};
} // namespace

namespace AutomationRunner
{
// Gives a null JSON value when the scene or stage does not start or the frame cap is reached. A
// command the stage no longer accepts is no error: the script ends early and the report is made as
// usual.
nlohmann::json Run(const AutomationOptions& options, std::string& error)
{
    // The log capture, the random generator and the input state are shared by the whole process,
    // so what an earlier run left behind must go before the scene is built.
    Debug::ClearCapture();
    Random::Seed(options.seed);
    Input::Reset();
    // Declared outside the scene's block because the judge's delegates are given its address, so
    // it has to outlive the scene.
    ClearWatch watch;
    nlohmann::json report;
    {
        Scene scene;
        scene.SetHooks(options.hooks);
        if (GameBoot::LoadMainScene(scene, error) == nullptr)
        {
            return {};
        }
        Session session(scene, options, watch);
        ++session.frames; // the start-up frame
        // Hooked up before the stage starts, so that the watch hears clears and fails from the
        // first frame on.
        if (GameProcess::m_lGameProcess->successManager() != nullptr)
        {
            SuccessManager* judge = GameProcess::m_lGameProcess->successManager();
            judge->SuccessDelegate().Add(&watch, &ClearWatch::OnClear);
            judge->FailDelegate().Add(&watch, &ClearWatch::OnFail);
        }
        if (!GameBoot::StartStage(options.theme, options.stage, error))
        {
            return {};
        }
        for (const ScriptCommand& c : options.script)
        {
            bool played = true;
            // Kinds without a case here, such as Click or Key, play no frame and leave `played`
            // true.
            switch (c.kind)
            {
            case ScriptCommand::Kind::Wait:
                for (int i = 0; i < c.frames; ++i)
                {
                    session.Step();
                }
                break;
            case ScriptCommand::Kind::Touch:
                session.Touch(c.phase, {c.x, c.y});
                break;
            case ScriptCommand::Kind::Shoot:
                played = session.Shoot(c.angle, c.power);
                break;
            case ScriptCommand::Kind::Continue:
            case ScriptCommand::Kind::Decline:
                played = session.Answer(c.kind == ScriptCommand::Kind::Continue);
                break;
            }
            if (!played || session.over)
            {
                break; // the stage no longer asks for this: report where it stands
            }
        }
        if (session.over)
        {
            error = "the run took the " + std::to_string(AutomationScript::kMaxRunFrames) +
                    " frames one run may take, and was stopped";
            return {};
        }
        if (options.settle)
        {
            session.Settle();
        }

        // The watch gives the first answer; a visible window overrides it, with success tested
        // before fail and fail before continue.
        std::string result = watch.Result();
        if (session.Shown("SuccessWindow"))
        {
            result = "cleared";
        }
        else if (session.Shown("FailWindow"))
        {
            result = "failed";
        }
        else if (session.Shown("ContinueWindow"))
        {
            result = "continue";
        }
        int stars = 0;
        if (result == "cleared")
        {
            const int n = std::max(0, watch.ballsAtClear);
            // Three or more balls left at the clear give 3 stars, two give 2, and one or none give
            // 1.
            stars = n > 2 ? 3 : (n == 2 ? 2 : 1);
        }
        auto* balls = ObjectfindManager::instance->OnGetBallObjects();
        auto* resource = PlayerManager::instacne->lPlayerResource();
        report["result"] = result;
        report["stars"] = stars;
        report["balls_left"] = balls != nullptr ? static_cast<int>(balls->size()) : 0;
        report["gold"] = resource != nullptr ? resource->PlayerGold() : 0;
        report["frames"] = session.frames;
        // Counts goals that are still of the combined type. An empty entry or one of another class
        // makes dynamic_cast give null and adds nothing.
        int whole = 0;
        if (auto* goals = ObjectfindManager::instance->OnGetBrokeObjects())
        {
            for (const auto& g : *goals)
            {
                auto* target = dynamic_cast<BrokenObject*>(g.Get());
                whole += (target != nullptr &&
                          target->OnGetType() == BrokenObject::BrokenObjectType::CombinedObejct)
                             ? 1
                             : 0;
            }
        }
        report["targets_left"] = whole;
        report["stage"] = std::to_string(options.theme) + "-" + std::to_string(options.stage);
        if (!options.replayOut.empty())
        {
            // The heading starts with #, which the script parser cuts off as a comment, so the
            // file can be played back as it is.
            Storage::WriteFileAtomic(
                options.replayOut, "# raw touches of a run; play it back with --script\n" + session.Replay());
        }
        scene.SetHooks(nullptr);
    }
    // Read after the block has destroyed the scene, so lines logged during its teardown are
    // included.
    report["log"] = Debug::Captured();
    return report;
}
} // namespace AutomationRunner
