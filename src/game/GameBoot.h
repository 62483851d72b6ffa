#pragma once
// Bringing the game up: the main scene from content, and a stage of a theme started in it. Shared
// by the window, the headless runner and the tests, so all of them play the same game.

#include <string>
#include <string_view>

class Scene;
class Node;
class NodeTemplate;

namespace GameBoot
{
constexpr const char* kMainScene = "Scenes/01. MainScreen";

// The main scene copied into `scene`, with one frame run so every part has started and the stage
// context filled; null with `error` set when it cannot be loaded or a wired part is missing.
Node* LoadMainScene(Scene& scene, std::string& error);
// The same from a given template (tests build broken copies of the main scene).
Node* LoadMainScene(Scene& scene, const NodeTemplate& main, std::string& error);
// Fills the stage context once the main scene's parts have started; false with `error` naming the
// scene and the missing fields.
bool ResolveMainScene(std::string_view sceneName, std::string& error);
// Opens the theme's pools and loads stage S of theme T; false with `error` set for an unknown
// stage or a refused stage text.
bool StartStage(int theme, int stage, std::string& error);
// The same with a stage text of its own (named `name` in messages), in theme T's pools.
bool StartStageText(int theme, int stage, const std::string& text, const std::string& name,
                    std::string& error);
} // namespace GameBoot
