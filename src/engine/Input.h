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
    Count,
};

namespace Input
{
int TouchCount();
const Touch& GetTouch(int index);
const std::vector<Touch>& Touches();

// Button 0 is the primary (left) button, 1 the secondary.
bool GetMouseButtonDown(int button); // went down this frame
bool GetMouseButton(int button);     // held
bool GetMouseButtonUp(int button);   // went up this frame
Vector2 MousePosition();
bool GetKey(KeyCode key);
// Went down this frame.
bool GetKeyDown(KeyCode key);

// --- feeding
// One event per finger is applied per frame; later ones for the same finger wait for the next
// frame, so a tap queued as began+ended is still seen as two phases.
void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
void QueueMouseButton(int button, bool down, Vector2 position);
void QueueMouseMove(Vector2 position);
void SetKey(KeyCode key, bool held);
// While held, the mouse's and the device's own touches are dropped, so only touches the game feeds
// itself with QueueTouch on finger 0 are read (a solution being shown); a press that came is noted.
void HoldPointer(bool held);
bool PointerHeld();
// True once when a mouse button or a device touch went down while the pointer was held.
bool TakeHeldPress();
// Drops every touch and queued event (focus lost, scene torn down).
void Reset();
// Frame step 1.
void BeginFrame();
} // namespace Input
