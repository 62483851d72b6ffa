/*
 * Finds shots that clear a stage and measures how forgiving they are, by playing whole scripts
 * through AutomationRunner. Each trial starts the stage anew and replays all the shots so far, so
 * cost grows with the length of the script as well as with the number of candidates. Solve builds
 * a script shot by shot and keeps only shots that survive small slips in angle and power; IsFair,
 * MeasureWindow and Measure apply the same kind of slips to a given script. The searches share the
 * stage text that ScopedStageText sets, while PlayShot takes its own.
 */
#include "app/StageSolver.h"

#include "app/AutomationRunner.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>

namespace StageSolver
{
namespace
{
std::string g_stageText; // see ScopedStageText
bool SlipsDoAsMuch(int theme, int stage, const std::string& script, int targetsLeft);
// Plays a script on a stage text to its end, or for twenty seconds of patience.
Outcome RunScript(int theme, int stage, const std::string& stageText, const std::string& script,
                  IFrameHooks* hooks)
{
    // Handed back untouched when the script does not parse or the run reports an error; `ok` is
    // set only once there is a report to read.
    Outcome o;
    std::string error;
    auto commands = AutomationScript::Parse(script, error);
    if (!commands)
    {
        return o;
    }
    AutomationOptions options;
    options.theme = theme;
    options.stage = stage;
    options.stageText = stageText;
    options.script = *commands;
    // 1200 frames in place of the default 3600, so a script that gets stuck costs a search less
    // time.
    options.patienceFrames = 60 * 20;
    options.hooks = hooks;
    nlohmann::json report = AutomationRunner::Run(options, error);
    if (!error.empty())
    {
        return o;
    }
    o.ok = true;
    o.result = report["result"].get<std::string>();
    o.stars = report["stars"].get<int>();
    o.targetsLeft = report["targets_left"].get<int>();
    return o;
}

// The searches compare trials by the targets left: an empty one, or one that did not run, never
// looks better.
struct Trial : Outcome
{
    // 1 << 20 is 1048576, more targets than a stage would hold, so the first trial that really ran
    // wins any comparison by targets left.
    Trial() { targetsLeft = 1 << 20; }
    explicit Trial(const Outcome& o) : Outcome(o)
    {
        if (!ok)
        {
            targetsLeft = 1 << 20;
        }
    }
};

Trial Play(int theme, int stage, const std::string& script)
{
    return Trial(RunScript(theme, stage, g_stageText, script, nullptr));
}

// Power comes in as whole percent and is written as a fraction: 45 and 70 give "shoot 45 0.70"
// with a line end, ready to be appended to a script.
std::string Shot(int angle, int powerPercent)
{
    char line[48];
    std::snprintf(line, sizeof line, "shoot %d %.2f\n", angle, powerPercent / 100.0);
    return line;
}

struct Slip
{
    float angle;
    float power;
};
// One degree or two hundredths of power to either side, one at a time; the two are not combined. A
// fairness check therefore costs up to four plays for each shot.
constexpr Slip kSlips[] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 0.02f}, {0.0f, -0.02f}};

// Counts only lines that begin with "shoot ", the same test WithSlip uses, so an index below this
// count always names a shot there.
int ShotCount(const std::string& script)
{
    int n = 0;
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line))
    {
        n += line.rfind("shoot ", 0) == 0 ? 1 : 0;
    }
    return n;
}

// A run that ended "cleared" with too few stars does not count, nor does one still "running" after
// its last shot.
bool Clears(const Trial& t, int wantedStars)
{
    return t.ok && t.result == "cleared" && t.stars >= wantedStars;
}

// The last shot of `script` and its four slips all clear.
bool LastShotIsFair(int theme, int stage, const std::string& script, int wantedStars)
{
    const int last = ShotCount(script) - 1;
    for (const Slip& slip : kSlips)
    {
        if (!Clears(Play(theme, stage, WithSlip(script, last, slip.angle, slip.power)), wantedStars))
        {
            return false;
        }
    }
    return true;
}
// For shots that do not finish the stage. If the shot leaves 2 targets, a slip that leaves 2 or 1
// passes, while one that leaves 3 or ends in "failed" rejects the shot.
bool SlipsDoAsMuch(int theme, int stage, const std::string& script, int targetsLeft)
{
    const int last = ShotCount(script) - 1;
    for (const Slip& slip : kSlips)
    {
        Trial t = Play(theme, stage, WithSlip(script, last, slip.angle, slip.power));
        if (!t.ok || t.result == "failed" || t.targetsLeft > targetsLeft)
        {
            return false;
        }
    }
    return true;
}
// A shot that breaks nothing itself but opens the way: after it (and its slips, which must leave
// the stage as open) some shot of the coarse grid breaks a target.
std::string SetUpShot(int theme, int stage, const std::string& prefix, int targets)
{
    for (int angle = 0; angle <= 90; angle += 6)
    {
        for (int power = 40; power <= 100; power += 10)
        {
            std::string first = Shot(angle, power);
            const Trial t = Play(theme, stage, prefix + first);
            // A shot that already ends the stage leaves no room for a second one.
            if (!t.ok || t.result != "running")
            {
                continue;
            }
            for (int a2 = 0; a2 <= 90; a2 += 6)
            {
                for (int p2 = 40; p2 <= 100; p2 += 10)
                {
                    const std::string script = prefix + first + Shot(a2, p2);
                    const Trial after = Play(theme, stage, script);
                    // The last shot in `script` is the second one, so the slips are tried on that.
                    // The cheap comparisons come first, as SlipsDoAsMuch plays up to four more
                    // runs.
                    if (after.ok && after.result != "failed" && after.targetsLeft < targets &&
                        SlipsDoAsMuch(theme, stage, script, after.targetsLeft))
                    {
                        // Only the first shot is returned; Solve then searches for the follow-up
                        // itself on its finer grid. With 112 shots on this grid, a search without
                        // success can play 112 times 112 pairs.
                        return first;
                    }
                }
            }
        }
    }
    return {};
}
} // namespace

// Rewrites the shot with the given zero-based index and copies the other lines as they are. "shoot
// 45 0.70" with an angle slip of 1 becomes "shoot 46.00 0.70". Results are clamped to 0 to 90
// degrees and 0 to 1 power, so a slip upwards from full power plays full power again. An index
// that matches no shot changes nothing.
std::string WithSlip(const std::string& script, int index, float dAngle, float dPower)
{
    std::istringstream in(script);
    std::string line;
    std::string out;
    int shot = 0;
    while (std::getline(in, line))
    {
        if (line.rfind("shoot ", 0) == 0)
        {
            if (shot == index)
            {
                float angle = 0.0f;
                float power = 0.0f;
                if (std::sscanf(line.c_str(), "shoot %f %f", &angle, &power) == 2)
                {
                    char buf[48];
                    std::snprintf(buf, sizeof buf, "shoot %.2f %.2f", std::clamp(angle + dAngle, 0.0f, 90.0f),
                                  std::clamp(power + dPower, 0.0f, 1.0f));
                    line = buf;
                }
            }
            ++shot;
        }
        out += line;
        out += '\n';
    }
    return out;
}

// Slips one shot at a time while the others stay exact, and stops at the first slip that does not
// clear, naming it with a shot number counted from 1. The script without slips is not played here,
// and a script without shots passes.
bool IsFair(int theme, int stage, const std::string& script, int wantedStars, std::string& failure)
{
    const int shots = ShotCount(script);
    for (int i = 0; i < shots; ++i)
    {
        for (const Slip& slip : kSlips)
        {
            if (!Clears(Play(theme, stage, WithSlip(script, i, slip.angle, slip.power)), wantedStars))
            {
                char buf[96];
                std::snprintf(buf, sizeof buf, "shot %d off by %+.0f degrees and %+.2f power", i + 1,
                              slip.angle, slip.power);
                failure = buf;
                return false;
            }
        }
    }
    return true;
}

// Tries a grid centred on the shot as written, which is itself one of the trials: 2 steps each way
// on both axes make 5 times 5, or 25 plays.
Window MeasureWindow(int theme, int stage, const std::string& script, int index, int wantedStars,
                     float angleStep, int angleSteps, float powerStep, int powerSteps)
{
    Window w;
    for (int a = -angleSteps; a <= angleSteps; ++a)
    {
        for (int p = -powerSteps; p <= powerSteps; ++p)
        {
            ++w.tried;
            w.cleared += Clears(Play(theme, stage,
                                     WithSlip(script, index, static_cast<float>(a) * angleStep,
                                              static_cast<float>(p) * powerStep)),
                                wantedStars)
                             ? 1
                             : 0;
        }
    }
    return w;
}

StageMeasure Measure(int theme, int stage, const std::string& keptScript)
{
    StageMeasure m;
    std::string error;
    AutomationOptions options;
    options.theme = theme;
    options.stage = stage;
    options.stageText = g_stageText;
    // Run with an empty script, so the balls reported are those the stage starts with.
    const nlohmann::json start = AutomationRunner::Run(options, error);
    m.ballsGiven = error.empty() ? start["balls_left"].get<int>() : 0;
    m.keptShots = ShotCount(keptScript);
    m.keptClears = Clears(Play(theme, stage, keptScript), 3);
    m.window = m.keptShots > 0 ? 1.0 : 0.0;
    for (int i = 0; i < m.keptShots; ++i)
    {
        // The least forgiving shot decides: shares of 0.8 and 0.5 give 0.5. A script without shots
        // keeps 0.
        m.window = std::min(m.window, MeasureWindow(theme, stage, keptScript, i, 3).Share());
    }
    int cleared = 0;
    for (int angle = 0; angle <= 90; angle += 5)
    {
        for (int power = 30; power <= 100; power += 10)
        {
            ++m.singleTried;
            cleared += Clears(Play(theme, stage, Shot(angle, power)), 1) ? 1 : 0;
        }
    }
    // The grid has 19 angles and 8 powers, 152 shots in all, so 38 clears give 0.25. Here one star
    // is enough, unlike the three asked of the kept script.
    m.singleShare = static_cast<double>(cleared) / m.singleTried;
    // One ball if any single shot clears, otherwise the length of the kept script if that clears,
    // and 0 when neither is known to work.
    m.fewestBalls = cleared > 0 ? 1 : (m.keptClears ? m.keptShots : 0);
    return m;
}

// Takes the best shot for the present state, appends it to the prefix and starts over, without
// going back on earlier choices. `error` is set only when the stage cannot be played at all. If no
// clear is found, the script still holds the shots chosen so far.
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
                // A winning line that a small slip breaks is no line for a person: look on.
                std::string unused;
                if (t.result == "cleared" && (!LastShotIsFair(theme, stage, prefix + line, wantedStars) ||
                                              !IsFair(theme, stage, prefix + line, wantedStars, unused)))
                {
                    continue;
                }
                // Any clear beats a shot that does not clear, and between clears more stars win.
                // Without a clear fewer targets left win, and a tie keeps the earlier candidate.
                bool better =
                    (t.result == "cleared" && (bestTrial.result != "cleared" || t.stars > bestTrial.stars)) ||
                    (bestTrial.result != "cleared" && t.targetsLeft < bestTrial.targetsLeft);
                // A shot that leaves work for later must do as much when it slips.
                if (better && t.result != "cleared" &&
                    !SlipsDoAsMuch(theme, stage, prefix + line, t.targetsLeft))
                {
                    better = false;
                }
                if (better)
                {
                    bestTrial = t;
                    bestLine = line;
                }
                if (t.result == "cleared" && t.stars >= wantedStars)
                {
                    // Leaves only the power loop; the condition of the angle loop then ends the
                    // search.
                    break;
                }
            }
        }
        if (bestLine.empty() || (bestTrial.result != "cleared" && bestTrial.targetsLeft >= targets))
        {
            // No shot breaks a target now: a stone or a ball may have to be moved first. Take the
            // first coarse shot after which some fair shot does break one.
            bestLine = SetUpShot(theme, stage, prefix, targets);
            if (bestLine.empty())
            {
                break; // no shot helps any more
            }
            prefix += bestLine;
            // A set-up shot uses up one of maxShots. `targets` stays as it was, so the next shot
            // must still break something.
            continue;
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
        // Only a stage still "running" can take another shot.
        if (bestTrial.result != "running")
        {
            break;
        }
    }
    best.script = prefix;
    return best;
}

// Plays one shot on the text passed in, not on the one ScopedStageText holds. Power is a fraction
// and is rounded to two decimals in the script; `hooks` may be null to play without drawing.
Outcome PlayShot(int theme, int stage, const std::string& stageText, float angle, float power,
                 IFrameHooks* hooks)
{
    char line[48];
    std::snprintf(line, sizeof line, "shoot %g %.2f\n", angle, power);
    return RunScript(theme, stage, stageText, line, hooks);
}
ScopedStageText::ScopedStageText(std::string text)
{
    g_stageText = std::move(text);
}

ScopedStageText::~ScopedStageText()
{
    // Goes back to the empty text, not to an earlier one, so these scopes are not to be nested.
    g_stageText.clear();
}
} // namespace StageSolver
