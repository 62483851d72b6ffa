#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <deque>

namespace
{
enum class EventKind
{
    Touch,
    Button,
    Move,
};

struct Event
{
    EventKind kind;
    int id; // finger or button
    TouchPhase phase;
    bool down;
    Vector2 position;
};

std::vector<Touch> g_touches;
std::deque<Event> g_queue;
std::array<bool, 3> g_button{};
std::array<bool, 3> g_buttonDown{};
std::array<bool, 3> g_buttonUp{};
std::array<bool, static_cast<size_t>(KeyCode::Count)> g_keys{};
std::array<bool, static_cast<size_t>(KeyCode::Count)> g_keysLastFrame{};
std::array<bool, static_cast<size_t>(KeyCode::Count)> g_keysDown{};
Vector2 g_mouse;
const Touch g_none{};
bool g_pointerHeld = false;
bool g_heldPress = false;

Touch* FindTouch(int finger)
{
    for (auto& t : g_touches)
    {
        if (t.fingerId == finger)
        {
            return &t;
        }
    }
    return nullptr;
}

// Applies one touch event; false when the finger already changed this frame.
bool ApplyTouch(const Event& e, std::vector<int>& changed)
{
    if (std::find(changed.begin(), changed.end(), e.id) != changed.end())
    {
        return false;
    }
    Touch* t = FindTouch(e.id);
    if (e.phase == TouchPhase::Began)
    {
        if (t == nullptr)
        {
            g_touches.push_back({e.id, e.position, {}, TouchPhase::Began});
        }
        else
        {
            *t = {e.id, e.position, {}, TouchPhase::Began};
        }
    }
    else
    {
        if (t == nullptr)
        {
            return true; // a move or end for a finger we never saw begin: drop it
        }
        t->deltaPosition = e.position - t->position;
        t->position = e.position;
        t->phase = e.phase;
    }
    changed.push_back(e.id);
    return true;
}
} // namespace

namespace Input
{
int TouchCount()
{
    return static_cast<int>(g_touches.size());
}
const Touch& GetTouch(int index)
{
    return (index >= 0 && index < TouchCount()) ? g_touches[static_cast<size_t>(index)] : g_none;
}
const std::vector<Touch>& Touches()
{
    return g_touches;
}

bool GetMouseButtonDown(int button)
{
    return button >= 0 && button < 3 && g_buttonDown[static_cast<size_t>(button)];
}
bool GetMouseButton(int button)
{
    return button >= 0 && button < 3 && g_button[static_cast<size_t>(button)];
}
bool GetMouseButtonUp(int button)
{
    return button >= 0 && button < 3 && g_buttonUp[static_cast<size_t>(button)];
}
Vector2 MousePosition()
{
    return g_mouse;
}
bool GetKey(KeyCode key)
{
    return g_keys[static_cast<size_t>(key)];
}
bool GetKeyDown(KeyCode key)
{
    return g_keysDown[static_cast<size_t>(key)];
}

void QueueTouch(int fingerId, TouchPhase phase, Vector2 position)
{
    if (g_pointerHeld && fingerId != 0)
    {
        g_heldPress = g_heldPress || phase == TouchPhase::Began;
        return;
    }
    g_queue.push_back({EventKind::Touch, fingerId, phase, false, position});
}

void QueueMouseButton(int button, bool down, Vector2 position)
{
    if (g_pointerHeld)
    {
        g_heldPress = g_heldPress || down;
        return;
    }
    g_queue.push_back({EventKind::Button, button, TouchPhase::Began, down, position});
}

void QueueMouseMove(Vector2 position)
{
    if (g_pointerHeld)
    {
        return;
    }
    g_queue.push_back({EventKind::Move, 0, TouchPhase::Moved, false, position});
}

void HoldPointer(bool held)
{
    g_pointerHeld = held;
    g_heldPress = false;
}

bool PointerHeld()
{
    return g_pointerHeld;
}

bool TakeHeldPress()
{
    const bool pressed = g_heldPress;
    g_heldPress = false;
    return pressed;
}

void SetKey(KeyCode key, bool held)
{
    g_keys[static_cast<size_t>(key)] = held;
}

void Reset()
{
    g_pointerHeld = false;
    g_heldPress = false;
    g_touches.clear();
    g_queue.clear();
    g_button = {};
    g_buttonDown = {};
    g_buttonUp = {};
    g_keys = {};
    g_keysLastFrame = {};
    g_keysDown = {};
}

void BeginFrame()
{
    std::erase_if(g_touches, [](const Touch& t)
                  { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : g_touches)
    {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    g_buttonDown = {};
    g_buttonUp = {};
    for (size_t k = 0; k < g_keys.size(); ++k)
    {
        g_keysDown[k] = g_keys[k] && !g_keysLastFrame[k];
        g_keysLastFrame[k] = g_keys[k];
    }

    static std::vector<int> changed;
    changed.clear();
    std::array<bool, 3> buttonChanged{};
    const size_t n = g_queue.size();
    if (n == 0)
    {
        return;
    }
    static std::vector<Event> later;
    later.clear();
    for (size_t i = 0; i < n; ++i)
    {
        Event e = g_queue.front();
        g_queue.pop_front();
        bool applied = true;
        switch (e.kind)
        {
        case EventKind::Touch:
            applied = ApplyTouch(e, changed);
            break;
        case EventKind::Move:
            g_mouse = e.position;
            if (g_button[0])
            {
                Event te{EventKind::Touch, 0, TouchPhase::Moved, false, e.position};
                if (!ApplyTouch(te, changed))
                {
                    applied = false;
                }
            }
            break;
        case EventKind::Button:
        {
            auto b = static_cast<size_t>(e.id);
            if (b >= 3)
            {
                break;
            }
            if (buttonChanged[b] || (b == 0 && std::find(changed.begin(), changed.end(), 0) != changed.end()))
            {
                applied = false;
                break;
            }
            buttonChanged[b] = true;
            g_mouse = e.position;
            if (e.down && !g_button[b])
            {
                g_buttonDown[b] = true;
            }
            if (!e.down && g_button[b])
            {
                g_buttonUp[b] = true;
            }
            g_button[b] = e.down;
            if (b == 0)
            {
                ApplyTouch(
                    {EventKind::Touch, 0, e.down ? TouchPhase::Began : TouchPhase::Ended, false, e.position},
                    changed);
            }
            break;
        }
        }
        if (!applied)
        {
            later.push_back(e);
        }
    }
    // Deferred events go first next frame, in their order.
    for (auto it = later.rbegin(); it != later.rend(); ++it)
    {
        g_queue.push_front(*it);
    }
}
} // namespace Input
