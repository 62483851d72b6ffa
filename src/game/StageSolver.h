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

// True when the script still clears with `wantedStars` when any one of its shots is off by one
// degree or by 0.02 of power either way (clamped to what a player can aim). `failure` names the
// first slip that does not.
bool IsFair(int theme, int stage, const std::string& script, int wantedStars, std::string& failure);

// The script with shot `index` (0-based among its shots) moved by the given slip.
std::string WithSlip(const std::string& script, int index, float dAngle, float dPower);

// Tries up to `maxShots` shots; a last shot is taken only when it is fair (see IsFair); `stars` is the rating
// wanted (a clear with fewer stars is still returned when nothing better is found).
Result Solve(int theme, int stage, int wantedStars, int maxShots, std::string& error);
} // namespace StageSolver
