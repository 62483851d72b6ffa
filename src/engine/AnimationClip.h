#pragma once
// A clip: a length in seconds, a loop flag, keyed tracks and events.
//   sprite        steps: the name of the last key at or before the time
//   scale         linear between keys, the node's local scale
//   color         linear between keys, the tint of the node's SpriteRenderer
//   colliderSize  linear between keys, handed to whoever listens on the animator
//   events        (time, operation) calls on the node's behaviours, kept in time order
// Before a track's first key it holds the first value (a sprite track changes nothing yet); after
// its last key it holds the last. The text format is in docs/animation-format.md.

#include "engine/Math.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

class AnimationClip
{
  public:
    template <class T> struct Key
    {
        float time = 0.0f;
        T value{};
    };
    struct Event
    {
        float time = 0.0f;
        std::string operation;
    };

    float length = 0.0f;
    bool loop = false;
    std::vector<Key<std::string>> sprite;
    std::vector<Key<Vector3>> scale;
    std::vector<Key<Color>> color;
    std::vector<Key<Vector2>> colliderSize;
    std::vector<Event> events; // sorted by time; equal times keep their authored order

    // Sampling at a time within 0..length. SpriteAt is null when no key is at or before `t`.
    const std::string* SpriteAt(float t) const;
    Vector3 ScaleAt(float t) const;
    Color ColorAt(float t) const;
    Vector2 ColliderSizeAt(float t) const;

    // A clip from its JSON object; null with a short reason in `error` when refused.
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& j, std::string& error);
    // A clip resource ("Animations/Clips/Squash"), read and checked once per name.
    static std::shared_ptr<const AnimationClip> Load(std::string_view name, std::string& error);
    static void ClearCache();
};
