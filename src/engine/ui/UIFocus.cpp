#include "engine/ui/UIFocus.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
Handle<UIButton> g_focus;
UIFocus::ScopeProvider g_scope = nullptr;
std::vector<std::string> g_backNames;
std::vector<std::string> g_firstNames;
long long g_claimFrame = std::numeric_limits<long long>::min() / 2;
long long g_droppedFrame = std::numeric_limits<long long>::min() / 2; // the focused button went

CanvasRect RectOf(const UIButton& b)
{
    const UIRect* r = b.GetNode()->GetComponent<UIRect>();
    return r != nullptr ? r->ScreenRect() : CanvasRect{};
}

// The pointer would reach this button at its centre.
bool Reachable(UIButton& b)
{
    const UIRect* r = b.GetNode()->GetComponent<UIRect>();
    if (r == nullptr || !b.Interactable() || !b.IsActiveAndEnabled())
    {
        return false;
    }
    const Vector2 c = r->ScreenRect().Center();
    if (c.x < 0.0f || c.y < 0.0f || c.x > static_cast<float>(Screen::Width()) ||
        c.y > static_cast<float>(Screen::Height()))
    {
        return false;
    }
    for (Node* n = UIEventSystem::HitTest(c); n != nullptr; n = n->Parent())
    {
        if (n == b.GetNode())
        {
            return true;
        }
    }
    return false;
}

void Collect(Node& n, std::vector<UIButton*>& out)
{
    if (!n.ActiveInHierarchy() || n.IsDestroyed())
    {
        return;
    }
    if (UIButton* b = n.GetComponent<UIButton>(); b != nullptr && Reachable(*b))
    {
        out.push_back(b);
    }
    for (size_t i = 0; i < n.ChildCount(); ++i)
    {
        Collect(*n.Child(i), out);
    }
}

bool ReadsBefore(UIButton* a, UIButton* b)
{
    const CanvasRect ra = RectOf(*a);
    const CanvasRect rb = RectOf(*b);
    const float row = 0.5f * std::min(ra.Size().y, rb.Size().y);
    const float dy = ra.Center().y - rb.Center().y;
    if (std::fabs(dy) > row)
    {
        return dy > 0.0f; // higher on screen first (y grows upwards)
    }
    return ra.Center().x < rb.Center().x;
}

// The nearest button in a direction: distance along it, with sideways distance weighing double.
UIButton* Nearest(const std::vector<UIButton*>& buttons, UIButton* from, Vector2 dir)
{
    const Vector2 c = RectOf(*from).Center();
    UIButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (UIButton* b : buttons)
    {
        if (b == from)
        {
            continue;
        }
        const Vector2 d = RectOf(*b).Center() - c;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 0.5f)
        {
            continue;
        }
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        const float score = along + 2.0f * across;
        if (score < bestScore)
        {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

bool Claimed()
{
    return Time::FrameCount() - g_claimFrame <= 1;
}
} // namespace

namespace UIFocus
{
UIButton* Focused()
{
    return g_focus.Get();
}

void SetFocus(UIButton* button)
{
    g_focus = Handle<UIButton>(button);
}

void Clear()
{
    g_focus.Reset();
}

bool Active()
{
    return g_focus.Get() != nullptr;
}

void ClaimKeys()
{
    g_claimFrame = Time::FrameCount();
}

void Reset()
{
    g_focus.Reset();
    g_claimFrame = std::numeric_limits<long long>::min() / 2;
    g_droppedFrame = std::numeric_limits<long long>::min() / 2;
}

Node* Scope()
{
    return g_scope != nullptr ? g_scope() : nullptr;
}

void SetScopeProvider(ScopeProvider provider)
{
    g_scope = provider;
}

void SetBackButtonNames(std::vector<std::string> names)
{
    g_backNames = std::move(names);
}

void SetFirstButtonNames(std::vector<std::string> names)
{
    g_firstNames = std::move(names);
}

namespace
{
// The buttons that can take the focus, in drawing order (the last is the topmost).
std::vector<UIButton*> Reachables()
{
    std::vector<UIButton*> out;
    for (Canvas* c : Canvas::All())
    {
        if (c->IsActiveAndEnabled())
        {
            Collect(*c->GetNode(), out);
        }
    }
    if (Node* scope = g_scope != nullptr ? g_scope() : nullptr)
    {
        std::vector<UIButton*> inside;
        for (UIButton* b : out)
        {
            if (b->GetNode() == scope || b->GetNode()->IsChildOf(scope))
            {
                inside.push_back(b);
            }
        }
        if (!inside.empty())
        {
            out.swap(inside);
        }
    }
    return out;
}

// Where the focus lands when it comes in: the first button named as a window's usual choice, else
// the first in reading order.
UIButton* FirstOf(const std::vector<UIButton*>& buttons)
{
    for (const std::string& name : g_firstNames)
    {
        for (UIButton* b : buttons)
        {
            if (b->GetNode()->Name() == name)
            {
                return b;
            }
        }
    }
    return buttons.front();
}

// The focused button can still be pressed where it is (the usual frame, checked cheaply).
bool StillThere(UIButton& focus)
{
    Node* scope = g_scope != nullptr ? g_scope() : nullptr;
    return Reachable(focus) &&
           (scope == nullptr || focus.GetNode() == scope || focus.GetNode()->IsChildOf(scope));
}

// Back where nobody claims the keys: the topmost button named as a way back is pressed.
bool PressBack()
{
    if (g_backNames.empty() || Claimed() || !Input::GetNav(NavAction::Back))
    {
        return false;
    }
    const std::vector<UIButton*> buttons = Reachables();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    {
        if (std::find(g_backNames.begin(), g_backNames.end(), (*it)->GetNode()->Name()) != g_backNames.end())
        {
            Input::ConsumeNav(NavAction::Back);
            Clear();
            (*it)->Click();
            return true;
        }
    }
    return false;
}
} // namespace

std::vector<UIButton*> Navigable()
{
    std::vector<UIButton*> out = Reachables();
    std::stable_sort(out.begin(), out.end(), ReadsBefore);
    return out;
}

void Process(Scene&)
{
    if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
    {
        Clear(); // the pointer is in use again
        return;
    }
    const bool keyPlayer = Input::LastDevice() != InputDevice::Pointer;
    if (!Input::AnyNav() && !keyPlayer && g_focus.Get() == nullptr)
    {
        return; // the usual frame of a pointer player: no key to act on, no focus to check
    }
    if (PressBack())
    {
        return;
    }
    using Input::GetNav;
    const bool next = GetNav(NavAction::Next);
    const bool previous = GetNav(NavAction::Previous);
    const bool up = GetNav(NavAction::Up);
    const bool down = GetNav(NavAction::Down);
    const bool left = GetNav(NavAction::Left);
    const bool right = GetNav(NavAction::Right);
    const bool accept = GetNav(NavAction::Accept);
    const bool moved = up || down || left || right;
    UIButton* focus = g_focus.Get();
    const long long quiet = Time::FrameCount() - std::max(g_claimFrame, g_droppedFrame);
    const bool autoFocus = keyPlayer && quiet > kAutoFocusFrames;
    if (focus == nullptr && !next && !previous && !moved && !accept && !autoFocus)
    {
        return; // the usual frame: nothing to walk
    }
    if (focus != nullptr && !next && !previous && !moved && !accept && StillThere(*focus))
    {
        return;
    }
    const std::vector<UIButton*> buttons = Navigable();
    if (focus != nullptr && std::find(buttons.begin(), buttons.end(), focus) == buttons.end())
    {
        // Hidden or covered: a window came or went. Nobody may know yet whether the game wants
        // the keys back (it says so from its next frame), so the focus comes in again only
        // once the keys have stayed unclaimed a while.
        Clear();
        g_droppedFrame = Time::FrameCount();
        return;
    }
    if (buttons.empty())
    {
        return;
    }
    if (next || previous)
    {
        // The walk's stops: each button, and "no button" where the game takes the keys.
        const bool gameStop = Claimed();
        const int n = static_cast<int>(buttons.size()) + (gameStop ? 1 : 0);
        int at = focus != nullptr
                     ? static_cast<int>(std::find(buttons.begin(), buttons.end(), focus) - buttons.begin())
                     : (gameStop ? n - 1 : -1);
        if (focus == nullptr && !gameStop)
        {
            at = next ? -1 : 0;
        }
        at = ((at + (next ? 1 : -1)) % n + n) % n;
        SetFocus(at < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(at)] : nullptr);
        return;
    }
    if (focus == nullptr)
    {
        if (!Claimed() && (moved || accept || autoFocus))
        {
            SetFocus(FirstOf(buttons)); // the first key shows where the focus is; it presses nothing
        }
        return;
    }
    if (moved)
    {
        const Vector2 dir = up     ? Vector2{0, 1}
                            : down ? Vector2{0, -1}
                            : left ? Vector2{-1, 0}
                                   : Vector2{1, 0};
        if (UIButton* to = Nearest(buttons, focus, dir))
        {
            SetFocus(to);
        }
        return;
    }
    if (accept)
    {
        focus->Click();
    }
}
} // namespace UIFocus
