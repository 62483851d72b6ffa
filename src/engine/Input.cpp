/*
 * Gathers raw pointer, key and pad input as it arrives and turns it into a state that holds still
 * for one game frame. Pointer events wait in g_queue, while keys, pad buttons and the wheel leave
 * pending marks beside their current values. BeginFrameWork then clears the last frame's one-frame
 * results, takes over the pending marks, works out the menu actions and plays the queue. Events
 * that would change one finger or button twice in a frame stay queued for the next. The functions
 * that feed input in clear `settled`, and BeginFrameWork sets it again once a frame leaves nothing
 * to update.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace
{
enum class EventKind
{
    Touch,
    Button,
    Move,
};

// `down` matters only for Button events, whose `phase` is not read; a Move is always button-free
// and carries just its position.
struct Event
{
    EventKind kind;
    int id; // finger or button
    TouchPhase phase;
    bool down;
    Vector2 position;
};

std::deque<Event> g_queue;
std::array<bool, 3> g_button{};
std::array<bool, 3> g_buttonDown{};
std::array<bool, 3> g_buttonUp{};
std::array<bool, static_cast<size_t>(KeyCode::Count)> g_keys{};
// g_keys as the last full update saw it; the difference between the two is a key going down.
std::array<bool, static_cast<size_t>(KeyCode::Count)> g_keysLastFrame{};
std::array<bool, static_cast<size_t>(KeyCode::Count)> g_keysDown{};
std::array<bool, static_cast<size_t>(KeyCode::Count)> g_keysPending{}; // went down since the last frame
// Repeats reported through RepeatKey: they reach g_keysPressed but not g_keysDown, so GetKeyDown
// stays a first press only.
std::array<bool, static_cast<size_t>(KeyCode::Count)> g_repeatPending{};
std::array<bool, static_cast<size_t>(KeyCode::Count)> g_keysPressed{};
bool g_pointerHeld = false;
// Whether a press was swallowed while the pointer was held, until TakeHeldPress or HoldPointer
// clears it.
bool g_heldPress = false;
int g_wheel = 0;
bool g_shiftWithPress = false;
bool g_shiftWithPressPending = false;
int g_wheelPending = 0;

constexpr size_t kPadButtons = static_cast<size_t>(PadButton::Count);
constexpr size_t kNavActions = static_cast<size_t>(NavAction::Count);
bool g_padConnected = false;
PadStyle g_padStyle = PadStyle::Letters;
std::array<bool, kPadButtons> g_pad{};
std::array<bool, kPadButtons> g_padPending{};
std::array<bool, kPadButtons> g_padDown{};
std::array<float, static_cast<size_t>(PadAxis::Count)> g_axes{};
// Frames each action has been held on the pad's buttons and on the stick, and whether it fired.
std::array<int, kNavActions> g_padHeldFrames{};
std::array<int, kNavActions> g_stickHeldFrames{};
std::array<bool, kNavActions> g_navKeys{};
std::array<bool, kNavActions> g_navPad{};
std::array<bool, kNavActions> g_navStick{};
// detail::keysAndPadQuiet: nothing is held or pending on the keys and the pad and nothing came
// since the last frame, so their state for the frame is all false again and BeginFrame leaves it
// as it is (the usual frame). detail::axesAtRest: every stick and trigger read 0 at the last full
// update (a quiet frame has had no SetPadAxis since).
using Input::detail::anyNav;
using Input::detail::axesAtRest;
using Input::detail::keysAndPadQuiet;
using Input::detail::lastDevice;
using Input::detail::mouse;
using Input::detail::settled;
using Input::detail::touches;

constexpr float kStickNav = 0.5f; // how far the stick goes before it moves through a menu

size_t Idx(auto e)
{
    return static_cast<size_t>(e);
}

// Compares with the type's zero, so the same test serves flags, frame counters and axis values.
template <class T, size_t N> bool Any(const std::array<T, N>& values)
{
    return std::any_of(values.begin(), values.end(), [](T v) { return v != T{}; });
}

// Fires at the first frame held and then every few frames; actions that confirm fire once.
bool Repeats(int heldFrames, bool repeating)
{
    // heldFrames counts from 1. A repeating action fires at frame 1, then at kNavRepeatAfter +
    // kNavRepeatEvery, and every kNavRepeatEvery frames from there.
    if (heldFrames == 1)
    {
        return true;
    }
    return repeating && heldFrames > Input::kNavRepeatAfter &&
           (heldFrames - Input::kNavRepeatAfter) % Input::kNavRepeatEvery == 0;
}

// Needs this frame's g_keysDown, g_keysPressed and g_shiftWithPress already worked out, and
// g_padPending not yet cleared.
void UpdateNav()
{
    using Input::GetKeyPressed;
    const bool shift = Input::ShiftHeld();
    g_navKeys[Idx(NavAction::Up)] = GetKeyPressed(KeyCode::UpArrow);
    g_navKeys[Idx(NavAction::Down)] = GetKeyPressed(KeyCode::DownArrow);
    g_navKeys[Idx(NavAction::Left)] = GetKeyPressed(KeyCode::LeftArrow);
    g_navKeys[Idx(NavAction::Right)] = GetKeyPressed(KeyCode::RightArrow);
    // Accept and Back read GetKeyDown rather than GetKeyPressed, so a key kept down does not
    // confirm again and again.
    g_navKeys[Idx(NavAction::Accept)] =
        Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    g_navKeys[Idx(NavAction::Back)] = Input::GetKeyDown(KeyCode::Escape);
    // No key gives Pause; on the pad, Start does.
    g_navKeys[Idx(NavAction::Pause)] = false;
    g_navKeys[Idx(NavAction::Next)] = GetKeyPressed(KeyCode::Tab) && !shift;
    g_navKeys[Idx(NavAction::Previous)] = GetKeyPressed(KeyCode::Tab) && shift;

    // A button pressed and let go between two frames is no longer in g_pad; the pending mark makes
    // it count as held for one frame.
    auto pad = [](PadButton b) { return g_pad[Idx(b)] || g_padPending[Idx(b)]; };
    std::array<bool, kNavActions> padHeld{};
    padHeld[Idx(NavAction::Up)] = pad(PadButton::DPadUp);
    padHeld[Idx(NavAction::Down)] = pad(PadButton::DPadDown);
    padHeld[Idx(NavAction::Left)] = pad(PadButton::DPadLeft);
    padHeld[Idx(NavAction::Right)] = pad(PadButton::DPadRight);
    padHeld[Idx(NavAction::Accept)] = pad(PadButton::South);
    padHeld[Idx(NavAction::Back)] = pad(PadButton::East);
    padHeld[Idx(NavAction::Pause)] = pad(PadButton::Start);
    std::array<bool, kNavActions> stickHeld{};
    const float x = g_axes[Idx(PadAxis::LeftX)];
    const float y = g_axes[Idx(PadAxis::LeftY)];
    // The stick's larger component picks the direction, so a diagonal moves one way only.
    const bool vertical = std::fabs(y) >= std::fabs(x);
    // Reads the raw axes, not the rescaled GetPadAxis values. A tie goes to the vertical: x = 0.6
    // with y = -0.6 gives Down alone.
    stickHeld[Idx(NavAction::Up)] = vertical && y > kStickNav;
    stickHeld[Idx(NavAction::Down)] = vertical && y < -kStickNav;
    stickHeld[Idx(NavAction::Left)] = !vertical && x < -kStickNav;
    stickHeld[Idx(NavAction::Right)] = !vertical && x > kStickNav;
    for (size_t a = 0; a < kNavActions; ++a)
    {
        // Relies on the order of NavAction: whatever is declared up to Right repeats, and the
        // later actions fire once per hold.
        const bool repeating = a <= Idx(NavAction::Right);
        // Buttons and stick count apart, so GetNav can leave the stick out without disturbing the
        // D-pad's repeats. Letting go returns the count to 0, and the next hold fires at once.
        g_padHeldFrames[a] = padHeld[a] ? g_padHeldFrames[a] + 1 : 0;
        g_stickHeldFrames[a] = stickHeld[a] ? g_stickHeldFrames[a] + 1 : 0;
        g_navPad[a] = padHeld[a] && Repeats(g_padHeldFrames[a], repeating);
        g_navStick[a] = stickHeld[a] && Repeats(g_stickHeldFrames[a], repeating);
    }
    anyNav = Any(g_navKeys) || Any(g_navPad) || Any(g_navStick);
}

// After a full update: true when the next frame, with nothing new, comes out the same all-false state.
bool KeysAndPadAtRest()
{
    // The one-frame results are tested too: after a short tap nothing is held any more, but
    // g_keysDown is still true and needs one more full update to clear it. The axes are left out,
    // since a stick far enough over to move a menu already shows in g_stickHeldFrames.
    return !Any(g_keys) && !Any(g_keysLastFrame) && !Any(g_keysDown) && !Any(g_keysPressed) && !Any(g_pad) &&
           !Any(g_padDown) && !Any(g_padHeldFrames) && !Any(g_stickHeldFrames) && !anyNav;
}

// The pointer goes into `touches`, so it does not outlast a push_back or erase there.
Touch* FindTouch(int finger)
{
    for (auto& t : touches)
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
    // One change a finger a frame, so that no phase is overwritten before the game sees it: a tap
    // whose Began and Ended arrive together shows Began in this frame and Ended in the next.
    if (std::find(changed.begin(), changed.end(), e.id) != changed.end())
    {
        return false;
    }
    Touch* t = FindTouch(e.id);
    if (e.phase == TouchPhase::Began)
    {
        if (t == nullptr)
        {
            touches.push_back({e.id, e.position, {}, TouchPhase::Began});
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
        // Has to come before the position is overwritten. With one change a frame, this is the
        // finger's whole movement in the frame.
        t->deltaPosition = e.position - t->position;
        t->position = e.position;
        t->phase = e.phase;
    }
    changed.push_back(e.id);
    return true;
}

// Applies the queued events in order; those that must wait for the next frame stay queued first.
// True when a touch began, moved or ended.
bool ApplyQueued()
{
    // Static, like `later` below, so the buffers keep their capacity from frame to frame.
    static std::vector<int> changed;
    changed.clear();
    std::array<bool, 3> buttonChanged{};
    const size_t n = g_queue.size();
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
            mouse = e.position;
            // While button 0 is down the mouse also plays finger 0, so its moves obey the same
            // one-change rule.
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
            // An unknown button is dropped, not deferred: `applied` is still true.
            if (b >= 3)
            {
                break;
            }
            // Button 0 must also wait when finger 0 has already changed, or its click and its
            // touch would land in different frames.
            if (buttonChanged[b] || (b == 0 && std::find(changed.begin(), changed.end(), 0) != changed.end()))
            {
                applied = false;
                break;
            }
            buttonChanged[b] = true;
            mouse = e.position;
            // Compared with the current state, so a second down without an up between them raises
            // no new g_buttonDown.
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
                // The result can be ignored: the check above has made sure finger 0 has not
                // changed yet in this frame.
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
        // Pushed to the front from last to first: with A and B deferred, B goes in and then A,
        // which leaves A, B.
        g_queue.push_front(*it);
    }
    return !changed.empty();
}
} // namespace

namespace Input
{
bool GetMouseButtonDown(int button)
{
    // A button outside 0 to 2 reads as not pressed; the two functions below do the same.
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
bool GetKey(KeyCode key)
{
    return g_keys[static_cast<size_t>(key)];
}
bool GetKeyDown(KeyCode key)
{
    return g_keysDown[static_cast<size_t>(key)];
}
bool GetKeyPressed(KeyCode key)
{
    return g_keysPressed[static_cast<size_t>(key)];
}
bool ShiftHeld()
{
    // GetKeyDown catches a Shift tapped between two frames, and g_shiftWithPress one reported
    // through ShiftWithPress.
    return GetKey(KeyCode::Shift) || GetKeyDown(KeyCode::Shift) || g_shiftWithPress;
}
int MouseWheel()
{
    return g_wheel;
}

bool PadConnected()
{
    return g_padConnected;
}
PadStyle ConnectedPadStyle()
{
    return g_padStyle;
}
bool GetPadButton(PadButton button)
{
    return g_pad[Idx(button)];
}
bool GetPadButtonDown(PadButton button)
{
    return g_padDown[Idx(button)];
}
float GetPadAxis(PadAxis axis)
{
    const float v = g_axes[Idx(axis)];
    const float magnitude = std::fabs(v);
    if (magnitude <= kStickDeadZone)
    {
        return 0.0f;
    }
    // Stretches what lies beyond the dead zone over 0 to 1, so the value grows from 0 instead of
    // jumping at the edge. If the dead zone were 0.2, a reading of -0.6 would give -0.5.
    return std::copysign(std::min(1.0f, (magnitude - kStickDeadZone) / (1.0f - kStickDeadZone)), v);
}
bool GetNav(NavAction action, bool withStick)
{
    const size_t a = Idx(action);
    return g_navKeys[a] || g_navPad[a] || (withStick && g_navStick[a]);
}
void ConsumeNav(NavAction action)
{
    // Hides the action from later readers in this frame only. The held counts go on, so a
    // direction still held repeats on its usual beat, and anyNav keeps its value.
    const size_t a = Idx(action);
    g_navKeys[a] = false;
    g_navPad[a] = false;
    g_navStick[a] = false;
}

void QueueTouch(int fingerId, TouchPhase phase, Vector2 position)
{
    settled = false;
    // Finger 0 still gets through while the pointer is held; other fingers are dropped, with only
    // a Began remembered for TakeHeldPress.
    if (g_pointerHeld && fingerId != 0)
    {
        g_heldPress = g_heldPress || phase == TouchPhase::Began;
        return;
    }
    lastDevice = InputDevice::Pointer;
    g_queue.push_back({EventKind::Touch, fingerId, phase, false, position});
}

void QueueMouseButton(int button, bool down, Vector2 position)
{
    settled = false;
    // Here every button is swallowed, and a release leaves no mark.
    if (g_pointerHeld)
    {
        g_heldPress = g_heldPress || down;
        return;
    }
    lastDevice = InputDevice::Pointer;
    g_queue.push_back({EventKind::Button, button, TouchPhase::Began, down, position});
}

void QueueMouseMove(Vector2 position)
{
    settled = false;
    if (g_pointerHeld)
    {
        return;
    }
    g_queue.push_back({EventKind::Move, 0, TouchPhase::Moved, false, position});
}

void HoldPointer(bool held)
{
    // Events already in g_queue are still played; the hold only stops new ones. Clearing the mark
    // on both changes keeps a press from one hold from being reported in another.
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
    settled = false;
    keysAndPadQuiet = false;
    const size_t k = static_cast<size_t>(key);
    // Only the change from up to down marks a press, so being told again that a key is held does
    // nothing new.
    if (held && !g_keys[k])
    {
        g_keysPending[k] = true;
        lastDevice = InputDevice::Keyboard;
    }
    g_keys[k] = held;
}

void RepeatKey(KeyCode key)
{
    settled = false;
    keysAndPadQuiet = false;
    g_repeatPending[static_cast<size_t>(key)] = true;
    lastDevice = InputDevice::Keyboard;
}

void ShiftWithPress()
{
    settled = false;
    g_shiftWithPressPending = true;
}

void QueueWheel(int notches)
{
    settled = false;
    if (g_pointerHeld)
    {
        return;
    }
    // Notches between two frames add up: 2 and then -1 arrive as 1.
    g_wheelPending += notches;
    lastDevice = InputDevice::Pointer;
}

void SetPadConnected(bool connected, PadStyle style)
{
    settled = false;
    keysAndPadQuiet = false;
    g_padConnected = connected;
    g_padStyle = style;
    if (!connected)
    {
        // A pad pulled out mid-press lets go of everything it held.
        g_pad = {};
        g_padPending = {};
        g_axes = {};
        if (lastDevice == InputDevice::Gamepad)
        {
            lastDevice = InputDevice::Pointer;
        }
    }
}

void SetPadButton(PadButton button, bool held)
{
    settled = false;
    keysAndPadQuiet = false;
    const size_t b = Idx(button);
    if (held && !g_pad[b])
    {
        g_padPending[b] = true;
        lastDevice = InputDevice::Gamepad;
    }
    g_pad[b] = held;
}

void SetPadAxis(PadAxis axis, float value)
{
    settled = false;
    keysAndPadQuiet = false;
    g_axes[Idx(axis)] = std::clamp(value, -1.0f, 1.0f);
    // A stick that drifts or is barely touched does not take lastDevice over from the keyboard or
    // pointer.
    if (std::fabs(value) > kStickNav)
    {
        lastDevice = InputDevice::Gamepad;
    }
}

void Reset()
{
    // Both flags must drop, so that the next frame does a full update from the cleared state.
    settled = false;
    keysAndPadQuiet = false;
    g_pointerHeld = false;
    g_heldPress = false;
    touches.clear();
    g_queue.clear();
    g_button = {};
    g_buttonDown = {};
    g_buttonUp = {};
    g_keys = {};
    g_keysLastFrame = {};
    g_keysDown = {};
    g_keysPending = {};
    g_repeatPending = {};
    g_keysPressed = {};
    g_wheel = 0;
    g_wheelPending = 0;
    g_shiftWithPress = false;
    g_shiftWithPressPending = false;
    // The pad stays connected; what it held is let go.
    g_pad = {};
    g_padPending = {};
    g_padDown = {};
    g_axes = {};
    g_padHeldFrames = {};
    g_stickHeldFrames = {};
    g_navKeys = {};
    g_navPad = {};
    g_navStick = {};
    anyNav = false;
    lastDevice = InputDevice::Pointer;
}

void ReleaseHeld()
{
    settled = false;
    keysAndPadQuiet = false;
    // Pending presses are kept, so a key that went down since the last frame still gives its one
    // GetKeyDown. Touches and mouse buttons are not let go here.
    g_keys = {};
    g_pad = {};
    g_axes = {};
}

namespace detail
{
void BeginFrameWork()
{
    // Ended and cancelled touches have been visible for one whole frame by now.
    std::erase_if(touches, [](const Touch& t)
                  { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Must run before ApplyQueued, which writes this frame's phases and movements; afterwards it
    // would wipe them.
    for (auto& t : touches)
    {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    g_buttonDown = {};
    g_buttonUp = {};
    g_shiftWithPress = g_shiftWithPressPending;
    g_shiftWithPressPending = false;
    g_wheel = g_wheelPending;
    g_wheelPending = 0;
    if (!keysAndPadQuiet)
    {
        for (size_t k = 0; k < g_keys.size(); ++k)
        {
            // A key tapped between two frames is up at both, so only g_keysPending reveals it. It
            // then reads as GetKeyDown without GetKey.
            g_keysDown[k] = (g_keys[k] && !g_keysLastFrame[k]) || g_keysPending[k];
            g_keysPressed[k] = g_keysDown[k] || g_repeatPending[k];
            g_keysLastFrame[k] = g_keys[k];
        }
        g_keysPending = {};
        g_repeatPending = {};
        for (size_t b = 0; b < kPadButtons; ++b)
        {
            g_padDown[b] = g_padPending[b];
        }
        UpdateNav();
        // Cleared only now, because UpdateNav still reads it for short taps.
        g_padPending = {};
        keysAndPadQuiet = KeysAndPadAtRest();
        axesAtRest = !Any(g_axes);
    }
    // Deferred events leave the queue non-empty, which keeps `settled` false so that the next
    // frame plays them.
    const bool touched = !g_queue.empty() && ApplyQueued();
    // With no touch changed the touches are as the top of this frame left them, held still.
    settled = keysAndPadQuiet && !touched && g_queue.empty() && !Any(g_buttonDown) && !Any(g_buttonUp) &&
              !g_shiftWithPress && g_wheel == 0;
}
} // namespace detail
} // namespace Input
