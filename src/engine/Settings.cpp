/*
 * Keeps the settings as one JSON object in memory and reads it from disk on first access. The
 * getters look a key up through Find, which goes through Values, and answer with the fallback when
 * the stored type or range does not fit. The setters and deletes change that object and then
 * rewrite the whole file through Write. Nothing here takes a lock, so calls must not overlap
 * between threads.
 */
#include "engine/Settings.h"

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Storage.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

using nlohmann::json;
namespace fs = std::filesystem;

namespace
{
// Empty means not read yet; an empty object means read, with no settings in it. Reload relies on
// that difference.
std::optional<json> g_values;
// A few dozen switches and flags; a bigger file is not ours.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

json& Values()
{
    if (g_values)
    {
        return *g_values;
    }
    // Set before the file is touched, so a missing or damaged file is dealt with once and later
    // calls return above.
    g_values = json::object();
    const fs::path path = Settings::FilePath();
    std::error_code ec;
    if (!fs::exists(path, ec))
    {
        return *g_values; // a stale settings.json.tmp from a killed write is ignored
    }
    std::string readError;
    auto text = Storage::ReadFile(path, kMaxSettingsBytes, readError);
    std::string error;
    if (text && Settings::ReadFromText(*text, error))
    {
        return *g_values;
    }
    g_values = json::object();
    // Keep the damaged file for a look later; carry on with defaults.
    const std::string suffix =
        ".damaged-" + std::to_string(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
    std::string moveError;
    auto aside = Storage::MoveAside(path, suffix, moveError);
    Debug::LogError(
        "settings " + path.string() + ": " + (text ? error : "cannot be read: " + readError) +
        (aside ? "; moved to " + aside->filename().string() : "; could not be moved aside: " + moveError) +
        ", using defaults");
    return *g_values;
}

void Write()
{
    // The result is not used: a failed write is logged and noted by Storage, and the new value
    // still holds in memory.
    Storage::WriteFileAtomic(Settings::FilePath(), Values().dump(2) + "\n");
}

const json* Find(std::string_view key)
{
    json& v = Values();
    auto it = v.find(std::string(key));
    return it == v.end() ? nullptr : &*it;
}
} // namespace

namespace Settings
{
fs::path FilePath()
{
    return Storage::DataDir() / "settings.json";
}

void Reload()
{
    g_values.reset();
}

bool ReadFromText(std::string_view text, std::string& error)
{
    auto parsed = Json::Parse(text, error);
    if (!parsed || !parsed->is_object())
    {
        if (parsed)
        {
            // Text such as [1, 2] parses without an error, so the reason has to be given here.
            error = "not an object";
        }
        return false;
    }
    g_values = std::move(*parsed);
    return true;
}

int GetInt(std::string_view key, int fallback)
{
    const json* v = Find(key);
    if (v == nullptr || !v->is_number())
    {
        return fallback;
    }
    if (v->is_number_integer())
    {
        long long i = v->get<long long>();
        // 3000000000 does not fit an int and gives the fallback, not a wrapped number.
        return (i < INT32_MIN || i > INT32_MAX) ? fallback : static_cast<int>(i);
    }
    double d = v->get<double>();
    // The range is checked before the cast, which is undefined for values outside int. A fraction
    // is cut toward zero: 2.9 gives 2.
    return (std::isfinite(d) && d >= INT32_MIN && d <= INT32_MAX) ? static_cast<int>(d) : fallback;
}

float GetFloat(std::string_view key, float fallback)
{
    const json* v = Find(key);
    if (v == nullptr || !v->is_number())
    {
        return fallback;
    }
    // 1e300 is a number, but as a float it is infinity: no volume or position can use that.
    const double d = v->get<double>();
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d)
                                                                                 : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback)
{
    const json* v = Find(key);
    return (v != nullptr && v->is_string()) ? v->get<std::string>() : std::string(fallback);
}

void SetInt(std::string_view key, int value)
{
    Values()[std::string(key)] = value;
    Write();
}

void SetFloat(std::string_view key, float value)
{
    // JSON has no infinity or NaN; they would be written as null and read back as the fallback.
    Values()[std::string(key)] = std::isfinite(value) ? value : 0.0f;
    Write();
}

void SetString(std::string_view key, std::string_view value)
{
    Values()[std::string(key)] = std::string(value);
    Write();
}

bool HasKey(std::string_view key)
{
    return Find(key) != nullptr;
}

void DeleteKey(std::string_view key)
{
    Values().erase(std::string(key));
    Write();
}

void DeleteAll()
{
    // An empty object, not a reset, which would make the next access read the old file again.
    Values() = json::object();
    Write();
}
} // namespace Settings
