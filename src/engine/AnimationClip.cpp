/*
 * Builds clips out of JSON and samples their tracks at a given time. Load looks in a cache shared
 * by the whole program first; on a miss the text is read, parsed and passed to FromJson, which
 * sends the four tracks through ReadTrack and reads the events itself. A refusal at any stage
 * comes back as a null clip with the reason in `error`. The samplers do no checking of their own:
 * they lean on the strictly increasing key times that ReadTrack enforces.
 */
#include "engine/AnimationClip.h"

#include "engine/FieldCodec.h"
#include "engine/Json.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>

namespace
{
// Refusing keys we do not know catches typos ("lenght") that would otherwise go silently unused.
std::string UnknownKey(const nlohmann::json& obj, std::initializer_list<std::string_view> allowed)
{
    // Stops at the first key outside the list. An empty result means that all keys are known,
    // which is why callers test it with empty().
    for (const auto& [key, value] : obj.items())
    {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        {
            return "unknown key \"" + key + "\"";
        }
    }
    return "";
}

// Both ends of the range are allowed: with a length of 0.5, times 0 and 0.5 pass and 0.6 is
// refused. `out` is written only on success.
bool ReadTime(const nlohmann::json& obj, float length, float& out, std::string& error)
{
    if (!obj.contains("time") || !obj["time"].is_number())
    {
        error = "needs a number \"time\"";
        return false;
    }
    const double t = obj["time"].get<double>();
    if (!std::isfinite(t) || t < 0.0 || t > length)
    {
        error = "time " + obj["time"].dump() + " is outside 0.." + nlohmann::json(length).dump();
        return false;
    }
    out = static_cast<float>(t);
    return true;
}

// An absent track is fine and leaves `out` empty, but a track that is present must have at least
// one key. On failure `out` may already hold the earlier keys, so the caller has to drop the whole
// clip.
template <class T, class Check, class Read>
bool ReadTrack(const nlohmann::json& clip, const char* name, float length,
               std::vector<AnimationClip::Key<T>>& out, Check check, Read read, std::string& error)
{
    if (!clip.contains(name))
    {
        return true;
    }
    const nlohmann::json& keys = clip[name];
    if (!keys.is_array() || keys.empty())
    {
        error = std::string(name) + ": expected a non-empty array of keys";
        return false;
    }
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const nlohmann::json& k = keys[i];
        const std::string where = std::string(name) + " key " + std::to_string(i) + ": ";
        if (!k.is_object())
        {
            error = where + "expected {\"time\": t, \"value\": v}";
            return false;
        }
        if (std::string e = UnknownKey(k, {"time", "value"}); !e.empty())
        {
            error = where + e;
            return false;
        }
        AnimationClip::Key<T> key;
        std::string e;
        if (!ReadTime(k, length, key.time, e))
        {
            error = where + e;
            return false;
        }
        // Equal times are refused too, since Sample divides by the gap between neighbouring keys.
        // The comparison is made after narrowing to float, so two JSON times that round to the
        // same float count as equal.
        if (!out.empty() && key.time <= out.back().time)
        {
            error = where + "times must increase";
            return false;
        }
        if (!k.contains("value"))
        {
            error = where + "needs a \"value\"";
            return false;
        }
        // Has to come before read, which indexes and converts the JSON without testing its type or
        // size.
        if (std::string bad = check(k["value"]); !bad.empty())
        {
            error = where + "value: " + bad;
            return false;
        }
        key.value = read(k["value"]);
        out.push_back(std::move(key));
    }
    return true;
}

// Holds the end values outside the keys and blends between the two neighbours inside them. With
// keys 1 at 0.2 and 3 at 0.6, time 0.3 gives u = 0.25 and a linear result of 1.5. No keys gives a
// default T, so a caller that must tell "no track" apart tests the vector first.
template <class T, class Lerp> T Sample(const std::vector<AnimationClip::Key<T>>& keys, float t, Lerp lerp)
{
    if (keys.empty())
    {
        return T{};
    }
    if (t <= keys.front().time)
    {
        return keys.front().value;
    }
    if (t >= keys.back().time)
    {
        return keys.back().value;
    }
    // The early returns leave only times strictly between the first and last key, so `next` is
    // neither begin nor end and `prev` exists.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.time; });
    auto prev = next - 1;
    const float u = (t - prev->time) / (next->time - prev->time);
    return lerp(prev->value, next->value, u);
}

// Refusals are kept as well as clips: a bad name is not read again, and later callers get the same
// reason.
struct CachedClip
{
    std::shared_ptr<const AnimationClip> clip;
    std::string error;
};

// The transparent std::less<> lets Load search with a string_view without building a string.
std::map<std::string, CachedClip, std::less<>>& ClipCache()
{
    static std::map<std::string, CachedClip, std::less<>> cache;
    return cache;
}
} // namespace

// A key exactly at `t` already counts, because upper_bound passes over equal times: with keys at 0
// and 0.25, time 0.25 gives the second. The pointer leads into the clip and is good only while the
// clip lives.
const std::string* AnimationClip::SpriteAt(float t) const
{
    auto after =
        std::upper_bound(sprite.begin(), sprite.end(), t, [](float v, const auto& k) { return v < k.time; });
    return after == sprite.begin() ? nullptr : &(after - 1)->value;
}

Vector3 AnimationClip::ScaleAt(float t) const
{
    return Sample(scale, t, Vector3::Lerp);
}
Color AnimationClip::ColorAt(float t) const
{
    return Sample(color, t, Color::Lerp);
}
Vector2 AnimationClip::ColliderSizeAt(float t) const
{
    return Sample(colliderSize, t, [](Vector2 a, Vector2 b, float u) { return a + (b - a) * u; });
}

// Stops at the first problem and lets the half-filled clip go. The length is read before the
// tracks and events because their times are checked against it.
std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string& error)
{
    if (!j.is_object())
    {
        error = "a clip must be an object";
        return nullptr;
    }
    if (std::string e =
            UnknownKey(j, {"length", "loop", "sprite", "scale", "color", "colliderSize", "events"});
        !e.empty())
    {
        error = e;
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    if (!j.contains("length"))
    {
        error = "missing \"length\"";
        return nullptr;
    }
    // The type test must stay first, as get<double>() throws on a string. Zero is refused because
    // the animator divides by the length.
    if (!j["length"].is_number() || !std::isfinite(j["length"].get<double>()) ||
        j["length"].get<double>() <= 0.0)
    {
        error = "\"length\" must be a number of seconds above 0";
        return nullptr;
    }
    clip->length = j["length"].get<float>();
    if (j.contains("loop"))
    {
        if (!j["loop"].is_boolean())
        {
            error = "\"loop\" must be true or false";
            return nullptr;
        }
        clip->loop = j["loop"].get<bool>();
    }

    const float len = clip->length;
    auto checkText = [](const nlohmann::json& v) { return FieldCodec<std::string>::Check(v); };
    auto readText = [](const nlohmann::json& v) { return v.get<std::string>(); };
    // Two numbers mean a flat scale: z stays 1 rather than collapsing to 0.
    auto checkScale = [](const nlohmann::json& v) { return FieldCodec<Vector3>::Check(v); };
    auto readScale = [](const nlohmann::json& v) {
        return Vector3{v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 1.0f};
    };
    auto checkColor = [](const nlohmann::json& v) { return FieldCodec<Color>::Check(v); };
    auto readColor = [](const nlohmann::json& v) { return FieldCodecDetail::ReadColor(v); };
    auto checkSize = [](const nlohmann::json& v) { return FieldCodec<Vector2>::Check(v); };
    auto readSize = [](const nlohmann::json& v) { return Vector2{v[0].get<float>(), v[1].get<float>()}; };
    // The || chain ends at the first refused track, so its message is the one left in `error`.
    if (!ReadTrack(j, "sprite", len, clip->sprite, checkText, readText, error) ||
        !ReadTrack(j, "scale", len, clip->scale, checkScale, readScale, error) ||
        !ReadTrack(j, "color", len, clip->color, checkColor, readColor, error) ||
        !ReadTrack(j, "colliderSize", len, clip->colliderSize, checkSize, readSize, error))
    {
        return nullptr;
    }

    if (j.contains("events"))
    {
        const nlohmann::json& events = j["events"];
        if (!events.is_array())
        {
            error = "events: expected an array";
            return nullptr;
        }
        for (size_t i = 0; i < events.size(); ++i)
        {
            const nlohmann::json& e = events[i];
            const std::string where = "event " + std::to_string(i) + ": ";
            if (!e.is_object())
            {
                error = where + "expected {\"time\": t, \"operation\": name}";
                return nullptr;
            }
            if (std::string bad = UnknownKey(e, {"time", "operation"}); !bad.empty())
            {
                error = where + bad;
                return nullptr;
            }
            Event ev;
            std::string bad;
            if (!ReadTime(e, len, ev.time, bad))
            {
                error = where + bad;
                return nullptr;
            }
            if (!e.contains("operation") || !e["operation"].is_string() ||
                e["operation"].get<std::string>().empty())
            {
                error = where + "needs an \"operation\" name";
                return nullptr;
            }
            ev.operation = e["operation"].get<std::string>();
            clip->events.push_back(std::move(ev));
        }
        // Events may be written in any order and may share a time, unlike track keys: 0.4, 0.1,
        // 0.1 becomes 0.1, 0.1, 0.4. Animator::FireEntryEvents stops at the first event past the
        // start, so it depends on this order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    return clip;
}

// Later changes to the resource go unseen until ClearCache. Callers with the same name share one
// clip, hence the const.
std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view name, std::string& error)
{
    auto& cache = ClipCache();
    if (auto it = cache.find(name); it != cache.end())
    {
        error = it->second.error;
        return it->second.clip;
    }
    CachedClip entry;
    // `text` stays in scope in the else branch, where it is known to hold a value.
    if (std::optional<std::string> text = Resources::LoadText(name); !text)
    {
        entry.error = "no such resource";
    }
    else if (std::optional<nlohmann::json> j = Json::Parse(*text, entry.error))
    {
        entry.clip = FromJson(*j, entry.error);
    }
    error = entry.error;
    // Copied out before the entry is moved into the cache, which would leave entry.clip null.
    auto clip = entry.clip;
    cache.emplace(std::string(name), std::move(entry));
    return clip;
}

// Drops only the cache's share: clips still held by a controller or an animator live on, and the
// next Load of a name reads it afresh.
void AnimationClip::ClearCache()
{
    ClipCache().clear();
}
