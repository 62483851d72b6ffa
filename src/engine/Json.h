#pragma once
// Every JSON text the game reads goes through here: nlohmann's dump() and copy recurse once per
// level, so deeply nested input is refused while parsing instead of crashing later.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Json
{
constexpr int kMaxDepth = 64;

// Parses `text`; on failure returns nullopt and puts a one-line reason into `error`.
std::optional<nlohmann::json> Parse(std::string_view text, std::string& error, int maxDepth = kMaxDepth);
} // namespace Json
