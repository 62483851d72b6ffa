/*
 * Searches for shots that clear a stage by playing candidate scripts and growing the best one
 * greedily. Solve plays the stage with no shots to learn how many targets stand, then repeatedly
 * appends the best single line to a prefix. Each candidate is replayed from the start through
 * Play, so trials share no state and the prefix alone carries progress.
 */
#include "game/StageSolver.h"

#include "game/AutomationRunner.h"

#include <cstdio>
#include <string>

namespace StageSolver
{
namespace
{
struct Trial
{
    bool ok = false;
    std::string result;
    int stars = 0;
    // Larger than a real target count, so the first playable trial beats a default Trial.
    int targetsLeft = 1 << 20;
};

Trial Play(int theme, int stage, const std::string& script)
{
    Trial t;
    std::string error;
    auto commands = AutomationScript::Parse(script, error);
    if (!commands)
    {
        return t;
    }
    AutomationOptions options;
    options.theme = theme;
    options.stage = stage;
    options.script = *commands;
    options.patienceFrames = 60 * 20;
    nlohmann::json report = AutomationRunner::Run(options, error);
    if (!error.empty())
    {
        return t;
    }
    t.ok = true;
    t.result = report["result"].get<std::string>();
    t.stars = report["stars"].get<int>();
    t.targetsLeft = report["targets_left"].get<int>();
    return t;
}

// Shot(45, 70) gives "shoot 45 0.70" and a newline, so lines can be joined into a script.
std::string Shot(int angle, int powerPercent)
{
    char line[48];
    std::snprintf(line, sizeof line, "shoot %d %.2f\n", angle, powerPercent / 100.0);
    return line;
}
} // namespace

// Sets error only when the stage cannot be played at all; a search that gives up returns cleared
// false with the shots found so far.
Result Solve(int theme, int stage, int wantedStars, int maxShots, std::string& error)
{
    Result best;
    std::string prefix;
    Trial base = Play(theme, stage, "");
    if (!base.ok)
    {
        error = "stage " + std::to_string(theme) + "-" + std::to_string(stage) + " cannot be played";
        return best;
    }
    int targets = base.targetsLeft;
    for (int shot = 0; shot < maxShots; ++shot)
    {
        std::string bestLine;
        // Up to 31 angles times 15 powers, 465 full plays for one shot, each longer as the prefix
        // grows.
        Trial bestTrial;
        // Coarse first; the first candidate that clears with the wanted stars ends the search.
        for (int angle = 0; angle <= 90 && !(bestTrial.result == "cleared" && bestTrial.stars >= wantedStars);
             angle += 3)
        {
            for (int power = 30; power <= 100; power += 5)
            {
                const std::string line = Shot(angle, power);
                Trial t = Play(theme, stage, prefix + line);
                if (!t.ok)
                {
                    continue;
                }
                // A clear beats anything not cleared, more stars beat fewer, and before any clear
                // fewer targets left wins. Ties keep the earlier candidate, so the lower angle,
                // then the lower power.
                const bool better =
                    (t.result == "cleared" && (bestTrial.result != "cleared" || t.stars > bestTrial.stars)) ||
                    (bestTrial.result != "cleared" && t.targetsLeft < bestTrial.targetsLeft);
                if (better)
                {
                    bestTrial = t;
                    bestLine = line;
                }
                if (t.result == "cleared" && t.stars >= wantedStars)
                {
                    // Leaves only the power loop; the angle loop's own condition then sees the
                    // same winning trial and stops.
                    break;
                }
            }
        }
        if (bestLine.empty() || (bestTrial.result != "cleared" && bestTrial.targetsLeft >= targets))
        {
            break; // no shot helps any more
        }
        prefix += bestLine;
        targets = bestTrial.targetsLeft;
        if (bestTrial.result == "cleared")
        {
            best.cleared = true;
            best.stars = bestTrial.stars;
            best.script = prefix;
            return best;
        }
        // The stage was already decided without a clear, so further shots could not change it.
        if (bestTrial.result != "running")
        {
            break;
        }
    }
    best.script = prefix;
    return best;
}
} // namespace StageSolver
