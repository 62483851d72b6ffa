#include "app/AutomationRunner.h"

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "game/Replay.h"
#include "game/SolutionShow.h"
#include "game/SuccessManager.h"
#include "launch/PlayerInputManager.h"
#include "services/GPGSManager.h"
#include "ui/BuffDetail.h"
#include "ui/BuffItemShop.h"
#include "ui/ContinueWindowUI.h"
#include "ui/FailWindowUI.h"
#include "ui/LoadWindow.h"
#include "ui/OptionWindow.h"
#include "ui/SuccessWindowUI.h"
#include "ui/UIFindManager.h"
#include "ui/UIManager.h"
#include "ui/UseItemWindow.h"
#include "world/BrokenObject.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectPool.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerResource.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <thread>

namespace
{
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
    int ballsAtClear = -1;
    bool cleared = false;
    int fails = 0;
    int continues = 0;
    bool declined = false;
    bool started = false;
    // Every stage the run enters, with its content hash, for the replay's header; kept over restarts.
    std::vector<Replay::StageHash>* entered = nullptr;
    // A shown solution's judgement is not the player's.
    static bool Showing()
    {
        return StageContext::Solution() != nullptr && StageContext::Solution()->Running();
    }
    void OnFail()
    {
        if (!Showing())
        {
            ++fails;
        }
    }
    void OnStageStart()
    {
        std::vector<Replay::StageHash>* keep = entered;
        *this = ClearWatch{};
        entered = keep;
        started = true;
        if (entered != nullptr && StageContext::Process() != nullptr)
        {
            const StageStuct at = StageContext::Process()->StageInStage();
            const std::string name = std::to_string(at.iThema) + "-" + std::to_string(at.iStageInStage);
            bool known = false;
            for (const Replay::StageHash& s : *entered)
            {
                known = known || s.stage == name;
            }
            if (!known)
            {
                entered->push_back({name, Replay::StageHashOf(at.iThema, at.iStageInStage)});
            }
        }
    }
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
        return (fails > continues && continues == 0 && !declined)
                   ? "continue"
                   : (fails > continues ? "failed" : "running");
    }
    void OnClear()
    {
        if (Showing())
        {
            return;
        }
        cleared = true;
        auto* balls =
            StageContext::Registry() != nullptr ? StageContext::Registry()->OnGetBallObjects() : nullptr;
        ballsAtClear = balls != nullptr ? static_cast<int>(balls->size()) : 0;
    }
};

class Session
{
  public:
    Session(Scene& scene, const AutomationOptions& options, ClearWatch& watch)
        : m_scene(scene), m_options(options), m_watch(watch)
    {
        // Touches are written with every digit a float has: a rounded pixel is another shot.
        m_replay << std::setprecision(9);
    }

    long long frames = 0;
    // Set once the run has taken the most frames one run may: every wait then ends at once.
    bool over = false;

    void Step()
    {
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
        m_lastTouchFrame = frames;
    }

    // One press: a frame held, a frame let go. Written to the replay as it was made.
    void Press(const ScriptCommand& c)
    {
        for (int i = 0; i < c.frames && !over; ++i)
        {
            m_replay << "wait " << (frames - m_lastTouchFrame) << "\n";
            if (c.kind == ScriptCommand::Kind::Key)
            {
                m_replay << "key " << (c.shift ? "shift+" : "") << AutomationScript::KeyName(c.key) << "\n";
                Input::SetKey(KeyCode::Shift, c.shift);
                Input::SetKey(c.key, true);
                Step();
                Input::SetKey(c.key, false);
                Input::SetKey(KeyCode::Shift, false);
            }
            else
            {
                m_replay << "pad " << AutomationScript::PadButtonName(c.button) << "\n";
                Input::SetPadButton(c.button, true);
                Step();
                Input::SetPadButton(c.button, false);
            }
            Step();
            m_lastTouchFrame = frames;
        }
    }

    UIManager* Window(const char* name) const { return StageContext::UI(UIType::InGameWindowUIType, name); }
    // A registered part as its class; null when there is none, or it is another.
    template <class T> static T* Part(UIType group, std::string_view name)
    {
        return dynamic_cast<T*>(StageContext::UI(group, name));
    }
    static UseItemWindow* Drawer()
    {
        return Part<UseItemWindow>(UIType::InGameWindowUIType, UIFindManager::ItemButton);
    }
    bool Shown(const char* name) const
    {
        UIManager* w = Window(name);
        return w != nullptr && w->GetNode()->ActiveInHierarchy();
    }
    bool Judged() const
    {
        const std::string r = m_watch.Result();
        return Shown("SuccessWindow") || Shown("FailWindow") || r == "cleared" || r == "failed";
    }
    bool ContinueWaiting() const
    {
        return Shown("ContinueWindow") || std::string(m_watch.Result()) == "continue";
    }

    PlayerInputManager* Input() const
    {
        return StageContext::Player() != nullptr
                   ? dynamic_cast<PlayerInputManager*>(StageContext::Player()->lPlayerInputManager())
                   : nullptr;
    }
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
        PlayerInputManager* in = Input();
        const Vector2 centre{static_cast<float>(::Screen::Width()) * 0.6f,
                             static_cast<float>(::Screen::Height()) * 0.5f};
        // The scale is read once the press is down: a press during the show-map pan changes the view.
        Touch(TouchPhase::Began, centre);
        Camera* cam = Camera::Main();
        const float ppu = static_cast<float>(::Screen::Height()) / (2.0f * cam->OrthographicSize());
        // A little past the limits, so 0 and 90 land exactly on the clamp.
        float delta = (angle - in->m_fDefalutAngle) * in->m_fMapHeight / 90.0f;
        if (angle <= 0.0f)
        {
            delta -= 0.5f;
        }
        else if (angle >= 90.0f)
        {
            delta += 0.5f;
        }
        Touch(TouchPhase::Moved, {centre.x, centre.y + delta * ppu});
        while (in->ClickTimer() <= PlayerInputManager::kReleaseGuardSeconds + 0.02f && !over)
        {
            Step();
        }
        Touch(TouchPhase::Ended, {centre.x, centre.y + delta * ppu});
        Step();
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

    // The continue window's buttons, pressed like a finger does: [0] pay one gold, [1] decline.
    bool Answer(bool takeContinue)
    {
        if (!WaitFor([&] { return ContinueWaiting(); }) && !ContinueWaiting())
        {
            return false;
        }
        auto* window = dynamic_cast<ContinueWindowUI*>(Window("ContinueWindow"));
        const size_t idx = takeContinue ? 0 : 1;
        if (window == nullptr || window->m_ContinueWindowUI.size() <= idx)
        {
            return false;
        }
        if (takeContinue)
        {
            ++m_watch.continues;
        }
        else
        {
            m_watch.declined = true;
        }
        return Press(window->m_ContinueWindowUI[idx]);
    }

    // The result windows' buttons: next, retry or menu on the success window; retry or menu on the
    // fail window.
    bool ResultButton(ScriptCommand::Kind kind)
    {
        const bool shown = WaitUntil([&] { return Shown("SuccessWindow") || Shown("FailWindow"); });
        if (!shown)
        {
            return false;
        }
        UIButton* button = nullptr;
        if (auto* success = dynamic_cast<SuccessWindowUI*>(Window("SuccessWindow"));
            success != nullptr && Shown("SuccessWindow"))
        {
            const size_t idx =
                kind == ScriptCommand::Kind::Next ? 0 : (kind == ScriptCommand::Kind::Retry ? 1 : 2);
            button =
                idx < success->m_SuccessWindowButton.size() ? success->m_SuccessWindowButton[idx] : nullptr;
        }
        else if (auto* fail = dynamic_cast<FailWindowUI*>(Window("FailWindow")))
        {
            const size_t idx = kind == ScriptCommand::Kind::Retry ? 0 : 1;
            if (kind != ScriptCommand::Kind::Next && idx < fail->m_FailWindowButton.size())
            {
                button = fail->m_FailWindowButton[idx];
            }
        }
        return button != nullptr && Press(button);
    }

    // The registered UI part NAME, of any group, pressed at its centre.
    // Between launches, as a person would: the drawer opened if shut, then the item's button.
    bool Item(BuffItemType kind)
    {
        if (!WaitFor([&] { return ReadyToAim(); }))
        {
            return false;
        }
        UseItemWindow* window = Drawer();
        const auto i = static_cast<size_t>(kind);
        if (window == nullptr || window->m_OpenInventoryButton == nullptr ||
            i >= window->m_ItemSpendButton.size() || window->m_ItemSpendButton[i] == nullptr)
        {
            Debug::LogWarning("automation: no item drawer to press " + std::string(ToName(kind)) + " in");
            return false;
        }
        if (!window->InventoryOpen() && !PressNode(window->m_OpenInventoryButton->GetNode()))
        {
            return false;
        }
        if (!WaitFor([&] { return !window->Moving() && window->TouchEnabled(); }))
        {
            return false;
        }
        const std::string before = window->CountText(kind);
        if (!PressNode(window->m_ItemSpendButton[i]->GetNode()))
        {
            return false;
        }
        // What the press did, for the report's log: a refusal is a normal answer of the game.
        Debug::LogInfo("automation: item " + std::string(ToName(kind)) +
                       (window->CountText(kind) != before ? " spent" : " not spent"));
        return true;
    }

    // The option menu's cloud buttons, as a person presses them: the menu slid out first, and for a
    // load the confirmation's Load button.
    bool Cloud(bool save)
    {
        auto* option = Part<OptionWindow>(UIType::MenuUIType, "OptionWindow");
        if (option == nullptr || !option->GetNode()->ActiveInHierarchy())
        {
            Debug::LogWarning("automation: the option menu does not show here; no cloud button to press");
            return false;
        }
        if (!option->Out() && (!Click("OptionButton") || !WaitUntil([&] { return !option->Sliding(); })))
        {
            return false;
        }
        if (save)
        {
            return Click("CloudSave");
        }
        if (!Click("CloudLoad"))
        {
            return false;
        }
        auto* confirm = Part<LoadWindow>(UIType::InGameWindowUIType, "LoadWindow");
        if (confirm == nullptr || confirm->m_LoadWindow.empty() ||
            !WaitUntil([&] { return confirm->ConfirmBound(); }))
        {
            Debug::LogWarning("automation: the cloud load confirmation did not come");
            return false;
        }
        return Press(confirm->m_LoadWindow[0]);
    }

    // Frames until the games server's calls have all reported; real time passes meanwhile, a
    // millisecond a frame, since the answers come from another process.
    bool WaitServices()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int i = 0; i < 60 * 60; ++i)
        {
            if (StageContext::Games() == nullptr || !StageContext::Games()->Busy())
            {
                return true;
            }
            if (std::chrono::steady_clock::now() > until)
            {
                break;
            }
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Debug::LogWarning("automation: wait-services gave up; a games server call has not reported");
        return true;
    }

    // Through the drawer's shop button, as a person would: the buff's button, the pack, then Buy.
    // A purchase the shop refuses (too little gold) leaves it by its close buttons.
    bool Buy(BuffItemType kind, int pack)
    {
        if (!WaitFor([&] { return ReadyToAim(); }))
        {
            return false;
        }
        UseItemWindow* window = Drawer();
        auto* shop = Part<BuffItemShop>(UIType::InGameWindowUIType, BuffItemShop::kName);
        const auto i = static_cast<size_t>(kind);
        if (window == nullptr || window->m_GotoShopButton == nullptr || shop == nullptr ||
            shop->m_BuffDetail == nullptr || i >= shop->m_ItemBuyButton.size() ||
            static_cast<size_t>(pack) >= shop->m_BuffDetail->m_ItemButton.size())
        {
            Debug::LogWarning("automation: no buff shop to buy " + std::string(ToName(kind)) + " in");
            return false;
        }
        if (!window->InventoryOpen() && !PressNode(window->m_OpenInventoryButton->GetNode()))
        {
            return false;
        }
        if (!WaitFor([&] { return !window->Moving(); }))
        {
            return false;
        }
        BuffDetail* detail = shop->m_BuffDetail;
        lPlayerResource* gold = StageContext::Player()->lPlayerResource();
        const int before = gold->PlayerGold();
        if (!PressNode(window->m_GotoShopButton->GetNode()) || !Press(shop->m_ItemBuyButton[i]) ||
            !Press(detail->m_ItemButton[static_cast<size_t>(pack)]) || !Press(detail->m_BuyButton))
        {
            return false;
        }
        const bool bought = gold->PlayerGold() != before;
        Debug::LogInfo("automation: buy " + std::string(ToName(kind)) + (pack == 0 ? " x10" : " x20") +
                       (bought ? " bought" : " not bought"));
        if (shop->IsShown())
        {
            if ((detail->GetNode()->ActiveSelf() && !Press(detail->m_ExitButton)) ||
                !Press(shop->m_ExitButton))
            {
                return false;
            }
        }
        return true;
    }

    bool Click(const std::string& name)
    {
        UIManager* part = nullptr;
        if (StageContext::UIRegistry() != nullptr)
        {
            for (int g = 0; g <= static_cast<int>(UIType::InGameWindowUIType) && part == nullptr; ++g)
            {
                part = StageContext::UIRegistry()->OnFindUIObject(static_cast<UIType>(g), name);
            }
        }
        if (part != nullptr)
        {
            return PressNode(part->GetNode());
        }
        // Else a button of that name that shows (a window's or the option menu's buttons).
        Node* button = nullptr;
        for (Canvas* canvas : Canvas::All())
        {
            if (button == nullptr && canvas->IsActiveAndEnabled())
            {
                button = ShownButton(canvas->GetNode(), name);
            }
        }
        if (button == nullptr)
        {
            Debug::LogWarning("automation: no UI part is registered as " + name +
                              " and no such button shows");
            return false;
        }
        return PressNode(button);
    }

    static Node* ShownButton(Node* node, const std::string& name)
    {
        for (size_t i = 0; i < node->ChildCount(); ++i)
        {
            Node* child = node->Child(i);
            if (!child->ActiveSelf())
            {
                continue;
            }
            if (child->Name() == name && child->GetComponent<UIButton>() != nullptr)
            {
                return child;
            }
            if (Node* found = ShownButton(child, name))
            {
                return found;
            }
        }
        return nullptr;
    }

    // Waits until the button shows and nothing covers its centre, then presses and releases there.
    bool Press(UIButton* button) { return button != nullptr && PressNode(button->GetNode()); }
    // A button of a scroll view that lies past the view's edge is brought into view first, as a
    // person drags the row along before pressing (the shop's slots past the sixth).
    static void ScrollIntoView(Node* node)
    {
        auto* rect = node->GetComponent<UIRect>();
        for (Node* up = node->Parent(); up != nullptr && rect != nullptr; up = up->Parent())
        {
            auto* view = up->GetComponent<UIScrollView>();
            auto* viewRect = up->GetComponent<UIRect>();
            if (view == nullptr || view->m_Content == nullptr || viewRect == nullptr)
            {
                continue;
            }
            const CanvasRect v = viewRect->Rect();
            const CanvasRect r = rect->Rect();
            const float dx =
                r.min.x < v.min.x ? v.min.x - r.min.x : (r.max.x > v.max.x ? v.max.x - r.max.x : 0.0f);
            const Vector2 p = view->m_Content->AnchoredPosition();
            view->m_Content->SetAnchoredPosition({p.x + dx, p.y});
            return;
        }
    }

    bool PressNode(Node* node)
    {
        ScrollIntoView(node);
        Vector2 at;
        auto reachable = [&]
        {
            auto* rect = node->GetComponent<UIRect>();
            if (!node->ActiveInHierarchy() || rect == nullptr || Scene::Current()->Tweens().IsTweening(node))
            {
                return false;
            }
            at = rect->ScreenRect().Center();
            Node* hit = UIEventSystem::HitTest(at);
            return hit != nullptr && (hit == node || hit->IsChildOf(node));
        };
        if (!WaitUntil(reachable))
        {
            Debug::LogWarning("automation: " + node->Name() +
                              " cannot be pressed (hidden, covered or off screen)");
            return false;
        }
        Touch(TouchPhase::Began, at);
        Touch(TouchPhase::Ended, at);
        Step();
        return true;
    }

    template <class F> bool WaitUntil(F&& ready)
    {
        for (int i = 0; i < m_options.patienceFrames; ++i)
        {
            if (ready())
            {
                return true;
            }
            Step();
        }
        return ready();
    }

    bool InStage() const
    {
        return StageContext::UIRegistry() != nullptr && StageContext::UIRegistry()->m_bInGameUI;
    }

    // The registered name of the window or menu on top.
    std::string ScreenName() const
    {
        for (const char* window : {"SuccessWindow", "FailWindow", "ContinueWindow", "PauseWindow"})
        {
            if (Shown(window))
            {
                return window;
            }
        }
        if (InStage())
        {
            return "InGame";
        }
        if (StageContext::UIRegistry() != nullptr)
        {
            for (auto [group, name] :
                 {std::pair{UIType::StageUIType, "StagePanel"}, std::pair{UIType::MenuUIType, "ThemaButton"}})
            {
                UIManager* part = StageContext::UIRegistry()->OnFindUIObject(group, name);
                if (part != nullptr && part->GetNode()->ActiveInHierarchy())
                {
                    return name;
                }
            }
        }
        return "";
    }

    // After the script: let the ball in flight finish, until the stage waits for the player.
    void Settle()
    {
        for (int i = 0; i < m_options.patienceFrames && InStage(); ++i)
        {
            if (Judged() || ContinueWaiting() || ReadyToAim())
            {
                return;
            }
            Step();
        }
    }

    // The replay's waits count from here: the frames before it are played by the run itself.
    void MarkStart() { m_lastTouchFrame = frames; }
    // The frames after the last touch, so a script that waits at its end is played back as it ran.
    void CloseReplay()
    {
        if (frames > m_lastTouchFrame)
        {
            m_replay << "wait " << (frames - m_lastTouchFrame) << "\n";
            m_lastTouchFrame = frames;
        }
    }
    std::string ReplayText() const { return m_replay.str(); }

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
nlohmann::json Run(const AutomationOptions& options, std::string& error)
{
    Debug::ClearCapture();
    Random::Seed(options.seed);
    Input::Reset();
    ClearWatch watch;
    std::vector<Replay::StageHash> entered;
    watch.entered = &entered;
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
        session.MarkStart();
        if (StageContext::Process()->successManager() != nullptr)
        {
            SuccessManager* judge = StageContext::Process()->successManager();
            judge->SuccessDelegate().Add(&watch, &ClearWatch::OnClear);
            judge->FailDelegate().Add(&watch, &ClearWatch::OnFail);
        }
        // Every stage load starts a new judgement.
        if (ObjectLoadManager* loader = StageContext::Process()->objectLoadManager())
        {
            loader->GameStartDelegate().Add(&watch, &ClearWatch::OnStageStart);
        }
        // Without a stage the run starts where the window does: on the theme map.
        if (options.theme >= 0 &&
            !(options.stageText.empty()
                  ? GameBoot::StartStage(options.theme, options.stage, error)
                  : GameBoot::StartStageText(options.theme, options.stage, options.stageText, "editor layout",
                                             error)))
        {
            return {};
        }
        for (const ScriptCommand& c : options.script)
        {
            bool played = true;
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
            case ScriptCommand::Kind::Next:
            case ScriptCommand::Kind::Retry:
            case ScriptCommand::Kind::Menu:
                played = session.ResultButton(c.kind);
                break;
            case ScriptCommand::Kind::Click:
                played = session.Click(c.name);
                break;
            case ScriptCommand::Kind::Item:
                played = session.Item(c.buff);
                break;
            case ScriptCommand::Kind::CloudSave:
            case ScriptCommand::Kind::CloudLoad:
                played = session.Cloud(c.kind == ScriptCommand::Kind::CloudSave);
                break;
            case ScriptCommand::Kind::WaitServices:
                played = session.WaitServices();
                break;
            case ScriptCommand::Kind::Buy:
                played = session.Buy(c.buff, c.pack);
                break;
            case ScriptCommand::Kind::Key:
            case ScriptCommand::Kind::Pad:
                session.Press(c);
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
        session.CloseReplay();
        if (options.settle)
        {
            session.Settle();
        }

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
            stars = n > 2 ? 3 : (n == 2 ? 2 : 1);
        }
        auto* balls = StageContext::Registry()->OnGetBallObjects();
        auto* resource = StageContext::Player()->lPlayerResource();
        report["result"] = result;
        report["stars"] = stars;
        report["balls_left"] = balls != nullptr ? static_cast<int>(balls->size()) : 0;
        report["gold"] = resource != nullptr ? resource->PlayerGold() : 0;
        report["frames"] = session.frames;
        int whole = 0;
        if (auto* goals = StageContext::Registry()->OnGetBrokeObjects())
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
        const StageStuct at = StageContext::Process()->StageInStage();
        report["stage"] =
            watch.started ? std::to_string(at.iThema) + "-" + std::to_string(at.iStageInStage) : "";
        report["screen"] = session.ScreenName();
        if (!options.replayOut.empty())
        {
            Replay::Header header;
            header.theme = options.theme;
            header.stage = options.theme >= 0 ? options.stage : -1;
            header.seed = options.seed;
            header.build = Replay::BuildId();
            header.stages = entered;
            Storage::WriteFileAtomic(options.replayOut, Replay::Write(header) + session.ReplayText());
        }
        scene.SetHooks(nullptr);
    }
    // Debug lines (every pooled object's name, say) only with --verbose.
    report["log"] = Debug::Verbose() ? Debug::Captured() : Debug::CapturedWithoutDebug();
    return report;
}
} // namespace AutomationRunner
