#pragma once
// Routes the pointer (the first touch, else the mouse) to UI: enter and exit as it moves over
// nodes, down and up where it is pressed and released, click when both happen on the same node,
// drag to the node it was pressed on. The topmost hit node wins: later canvases over earlier
// ones, later siblings over earlier ones, children over parents. Runs in frame step 1.

#include "engine/Math.h"

class Scene;
class Node;

namespace UIEventSystem
{
void Process(Scene& scene);
// The topmost UI node that takes pointer hits at a screen point, or null.
Node* HitTest(Vector2 screen);
// Whether the pointer is over any UI that takes hits (the launch input asks this).
bool IsPointerOverUI();
void Reset();
// While nothing in the UI tree changed or moved (Node::UITreeVersion, Node::UILayoutVersion), a
// still pointer keeps its last hit and a moving one is tested against the screen rectangles the
// last full hit test noted. Tests set this to have every such answer checked against a full hit
// test; it is called with both when they differ (a change that forgot to count itself).
using StaleHitReport = void (*)(Vector2 screen, Node* kept, Node* fresh);
void SetKeptHitCheck(StaleHitReport report);
} // namespace UIEventSystem
