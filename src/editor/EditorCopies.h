#pragma once
// The editor's copies of stage templates: sprites, bodies and colliders only. A copy's game
// behaviours (obstacle rules, ball states, sounds, animations) are taken off before it wakes, so a
// copy never looks for the stage, the player or the pools: the editor shares nothing with the game.

#include "engine/Math.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class Node;
class NodeTemplate;
class Scene;
enum class BodyType : int;

namespace EditorCopies
{
// A physics-only copy of `tmpl` at `position`, a root of the scene; its bodies take `bodyType`
// (layout pieces stay where they are put; the test ball is dynamic).
Node* Make(Scene& scene, const NodeTemplate& tmpl, Vector3 position, BodyType bodyType);
// The authored value of `field` of the first component of class `type` in a template, or null.
const nlohmann::json* FieldOf(const NodeTemplate& tmpl, std::string_view type, std::string_view field);
// The first sprite a template draws (its root's, else the first child's), "" for none.
std::string SpriteOf(const NodeTemplate& tmpl);
} // namespace EditorCopies
