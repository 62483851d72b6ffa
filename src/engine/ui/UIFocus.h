#pragma once
// Keyboard and pad focus on buttons. One button at a time has the focus; the window draws a ring
// around it. Tab and Shift+Tab walk the buttons in reading order (top to bottom, left to right),
// the arrows, the d-pad and the stick move to the nearest button that way, and Accept (Enter,
// Space, the pad's South button) presses it. A press of the pointer drops the focus.
//
// Only buttons a pointer could press now are walked: shown, interactable, on screen and not
// covered (a window's backdrop covers the buttons behind it).
//
// The game claims the arrows and Accept while the launcher is aimed (ClaimKeys, every frame it
// listens). Then those keys aim instead of summoning the focus, and Tab's walk has one more stop,
// "no button", which hands the keys back to aiming. Where nobody claims them (menus, windows),
// any move or Accept brings the focus in, and a keyboard or pad player gets it by itself once
// nobody has claimed the keys for kAutoFocusFrames. When the focused button goes (its window
// closed or another covered it) the focus is dropped, and comes in again the same way: the game
// says whether it wants the keys only from its next frame.
//
// Runs in frame step 1, after the pointer's UI events.

#include <string>
#include <vector>

class Node;
class Scene;
class UIButton;

namespace UIFocus
{
inline constexpr long long kAutoFocusFrames = 30;

void Process(Scene& scene);
UIButton* Focused();
void SetFocus(UIButton* button);
void Clear();
// A button has the focus: the keys are the focus's, not the game's.
bool Active();
void ClaimKeys();
// The buttons that can take the focus, in reading order.
std::vector<UIButton*> Navigable();
void Reset();
// The game names the window the player is in (null for none): only its buttons are walked then,
// though the pointer may still reach the ones around it. Set once; it is asked every walk.
using ScopeProvider = Node* (*)();
void SetScopeProvider(ScopeProvider provider);
// Buttons by these node names answer Back (Escape, the pad's East button) where the game does not
// claim the keys: a window's close, a screen's way back. The topmost such button is pressed.
void SetBackButtonNames(std::vector<std::string> names);
// Where the focus lands when it comes in: the first of these names that a walkable button has,
// in the order given (a window's usual choice); else the first button in reading order.
void SetFirstButtonNames(std::vector<std::string> names);
// The window the player is in, as the game names it (null for none, or with no provider).
Node* Scope();
} // namespace UIFocus
