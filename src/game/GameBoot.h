#pragma once
// Bringing the game up: the main scene from content, and a stage of a theme started in it. Shared
// by the window, the headless runner and the tests, so all of them play the same game.

#include <string>

class Scene;
class Node;

namespace GameBoot
{
constexpr const char* kMainScene = "Scenes/01. MainScreen";

// The main scene copied into `scene`, with one frame run so every part has started; null with
// `error` set when it cannot be loaded.
Node* LoadMainScene(Scene& scene, std::string& error);
// Opens the theme's pools and loads stage S of theme T; false with `error` set for an unknown
// stage or a refused stage text.
bool StartStage(int theme, int stage, std::string& error);
} // namespace GameBoot
