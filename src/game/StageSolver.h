#pragma once
// Finds a script of shots that clears a stage, for checking that authored stages can be won and
// with how many stars: a greedy search over aim and power, one shot at a time, each candidate
// played from the start through the automation runner (so it is exactly what a player would see).

#include <optional>
#include <string>

namespace StageSolver
{
struct Result
{
    std::string script; // "shoot A P" lines
    int stars = 0;
    bool cleared = false;
};

// Tries up to `maxShots` shots; `stars` is the rating wanted (a clear with fewer stars is still
// returned when nothing better is found).
Result Solve(int theme, int stage, int wantedStars, int maxShots, std::string& error);
} // namespace StageSolver
