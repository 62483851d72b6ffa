#pragma once
// A replay is the raw touches of a run (wait/touch lines) under a header that says what they were
// played on: where the run started, the seed, the build, and the content hash of every stage the
// run entered. Played back on the same build and stage texts it gives the same report, byte for
// byte; on anything else it is refused, since the same touches would play a different game.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Replay
{
struct StageHash
{
    std::string stage; // "T-S"
    std::string hash;  // 16 hex digits
};

struct Header
{
    int theme = -1; // -1: the run started on the theme map
    int stage = -1;
    uint64_t seed = 1;
    std::string build;
    std::vector<StageHash> stages;
};

// The identity of this build (its commit).
std::string BuildId();

// FNV-1a of the stage's text as the game loads it, as 16 hex digits; "" for a stage with no text.
std::string StageHashOf(int theme, int stage);

// The header's comment lines, each ending in a newline.
std::string Write(const Header& header);

// The header of a replay text, or nullopt with the reason in `error`.
std::optional<Header> Read(std::string_view text, std::string& error);

// Empty when the replay can be played on this build and these stage texts; else what differs.
std::string Mismatch(const Header& header);
} // namespace Replay
