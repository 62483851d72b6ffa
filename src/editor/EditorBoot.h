#pragma once
// Bringing the stage editor up: its own scene, nothing of the game's (no progress, no pools, no
// stage process).

#include <string>

class Node;
class Scene;

namespace EditorBoot
{
constexpr const char* kEditorScene = "Scenes/Editor";

// The editor scene copied into `scene` with one frame run, so its parts have started; null with
// `error` set when it cannot be loaded.
Node* LoadEditorScene(Scene& scene, std::string& error);
// Opens stage S of theme T (its saved copy when the editor saved one) on the stage panel and shows
// that panel; false with `error` set.
bool OpenStage(Scene& scene, int theme, int stage, std::string& error);
} // namespace EditorBoot
