#pragma once
// Touches, mouse buttons and keys as the game reads them during a frame. Backends (the window,
// the automation runner, tests) queue raw events; frame step 1 turns them into this frame's state.
// Screen positions are in pixels with the origin at the bottom-left, y up.
// The mouse's left button stands in for the first touch (finger 0).

#include "engine/Math.h"

#include <vector>

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct Touch
{
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode
{
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Escape,
    Space,
    Return,
    Tab,
    Shift,
    Count,
};

// A game controller's buttons and axes by position, whatever the labels on the pad say.
enum class PadButton
{
    South, // A on most pads: accept
    East,  // B: back
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count,
};

enum class PadAxis
{
    LeftX,
    LeftY, // up is positive
    RightX,
    RightY,
    TriggerLeft, // 0 to 1
    TriggerRight,
    Count,
};

// How the connected pad labels its face buttons, for the glyphs in the hints.
enum class PadStyle
{
    Letters,
    Shapes,
};

// What the player touched last: the hints show that device's keys.
enum class InputDevice
{
    Pointer,
    Keyboard,
    Gamepad,
};

// Moves through menus and windows, from keys, the d-pad and the left stick. Each fires once when
// pressed and again while held (the keyboard as the system repeats keys, the pad every few frames).
enum class NavAction
{
    Up,
    Down,
    Left,
    Right,
    Accept,   // Enter, Space, pad South
    Back,     // Escape, pad East
    Pause,    // pad Start
    Next,     // Tab
    Previous, // Shift+Tab
    Count,
};

namespace Input
{
// Read inline by the questions below (several parts ask them every frame); only Input.cpp writes.
namespace detail
{
inline std::vector<Touch> touches;
inline const Touch noTouch{};
inline Vector2 mouse;
inline bool anyNav = false;
inline bool keysAndPadQuiet = false;
inline bool axesAtRest = true;
inline InputDevice lastDevice = InputDevice::Pointer;
inline bool settled = false;
void BeginFrameWork();
} // namespace detail

inline int TouchCount()
{
    return static_cast<int>(detail::touches.size());
}
inline const Touch& GetTouch(int index)
{
    return (index >= 0 && index < TouchCount()) ? detail::touches[static_cast<size_t>(index)]
                                                : detail::noTouch;
}
inline const std::vector<Touch>& Touches()
{
    return detail::touches;
}

// Button 0 is the primary (left) button, 1 the secondary.
bool GetMouseButtonDown(int button); // went down this frame
bool GetMouseButton(int button);     // held
bool GetMouseButtonUp(int button);   // went up this frame
inline Vector2 MousePosition()
{
    return detail::mouse;
}
bool GetKey(KeyCode key);
// Went down this frame.
bool GetKeyDown(KeyCode key);
// Went down or was repeated by the system this frame.
bool GetKeyPressed(KeyCode key);
// Shift held now, or pressed since the last frame (a fast Shift+key can come and go between two
// frames, and still means Shift with that key).
bool ShiftHeld();
// Wheel notches turned this frame, away from the player positive.
int MouseWheel();

bool PadConnected();
PadStyle ConnectedPadStyle();
bool GetPadButton(PadButton button);
bool GetPadButtonDown(PadButton button);
// Past the dead zone, scaled so the edge of the dead zone reads 0; 0 inside it.
float GetPadAxis(PadAxis axis);
// `withStick` false leaves the left stick out (the launch input reads the stick as a rate).
bool GetNav(NavAction action, bool withStick = true);
// False when no action fires this frame (a quick test before asking for each).
inline bool AnyNav()
{
    return detail::anyNav;
}
// True when no key or pad button is held, down or repeated and every stick and trigger reads 0
// (a quick test before reading them one by one; false again as soon as anything arrives).
inline bool KeysAndPadIdle()
{
    return detail::keysAndPadQuiet && detail::axesAtRest;
}
inline InputDevice LastDevice()
{
    return detail::lastDevice;
}
// True when this frame reads exactly as the last one: nothing came in between, and the last frame
// had no touch that began, moved or ended, no button or key that went down or up, no wheel turn
// and nothing held on the keys or the pad (a finger held still is settled).
inline bool Settled()
{
    return detail::settled;
}
// Someone acted on it: nobody after reads it this frame.
void ConsumeNav(NavAction action);

inline constexpr float kStickDeadZone = 0.25f;
// Pad repeats: the first after this many frames held, then one every kNavRepeatEvery frames.
inline constexpr int kNavRepeatAfter = 24;
inline constexpr int kNavRepeatEvery = 4;

// --- feeding
// One event per finger is applied per frame; later ones for the same finger wait for the next
// frame, so a tap queued as began+ended is still seen as two phases.
void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
void QueueMouseButton(int button, bool down, Vector2 position);
void QueueMouseMove(Vector2 position);
// A press and a release between two frames still counts as one press.
void SetKey(KeyCode key, bool held);
// While held, the mouse's and the device's own touches are dropped, so only touches the game feeds
// itself with QueueTouch on finger 0 are read (a solution being shown); a press that came is noted.
void HoldPointer(bool held);
bool PointerHeld();
// True once when a mouse button or a device touch went down while the pointer was held.
bool TakeHeldPress();
// The system repeats a held key.
void RepeatKey(KeyCode key);
// A key went down with Shift among the system's modifiers (which may not send Shift itself).
void ShiftWithPress();
void QueueWheel(int notches);
void SetPadConnected(bool connected, PadStyle style = PadStyle::Letters);
void SetPadButton(PadButton button, bool held);
// Sticks -1 to 1 (y up), triggers 0 to 1, raw (the dead zone is applied when read).
void SetPadAxis(PadAxis axis, float value);
// Drops every touch and queued event (focus lost, scene torn down).
void Reset();
// The window lost the focus: keys and pad buttons held are let go (their releases will not come).
void ReleaseHeld();
// Frame step 1. A settled frame has nothing to work out: the state would come out as it is.
inline void BeginFrame()
{
    if (!detail::settled)
    {
        detail::BeginFrameWork();
    }
}
} // namespace Input
