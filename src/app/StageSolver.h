#pragma once
// Finds a script of shots that clears a stage, for checking that authored stages can be won and
// with how many stars: a greedy search over aim and power, one shot at a time, each candidate
// played from the start through the automation runner (so it is exactly what a player would see).

#include <optional>
#include <string>

class IFrameHooks;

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

// How wide the winning window is around shot `index` of a script: the share of the shots within
// `angleSteps` x `angleStep` degrees and `powerSteps` x `powerStep` of power either way (a grid of
// (2a+1) x (2p+1) shots, clamped to what a player can aim) with which the script still clears with
// `wantedStars`.
struct Window
{
    int cleared = 0;
    int tried = 0;
    double Share() const { return tried > 0 ? static_cast<double>(cleared) / tried : 0.0; }
};
Window MeasureWindow(int theme, int stage, const std::string& script, int index, int wantedStars,
                     float angleStep = 1.0f, int angleSteps = 2, float powerStep = 0.02f, int powerSteps = 2);

// One line of the stage report: what a stage gives and asks.
struct StageMeasure
{
    int ballsGiven = 0;
    int keptShots = 0;        // shots of the kept three-star script
    bool keptClears = false;  // it clears with three stars
    int fewestBalls = 0;      // 1 when a single shot of the grid clears, else the kept script's shots
    double window = 0.0;      // the narrowest window over the kept script's shots
    double singleShare = 0.0; // share of the single-shot grid (every 5 degrees, power 0.3..1.0 by 0.1)
    int singleTried = 0;
};
StageMeasure Measure(int theme, int stage, const std::string& keptScript);

// One shot played from the start of a stage, as the solver plays its candidates: over the shipped
// text, or over `stageText` when it is not empty; `hooks` (may be null) sees every frame.
struct Outcome
{
    bool ok = false;
    std::string result;
    int stars = 0;
    int targetsLeft = 0;
};
Outcome PlayShot(int theme, int stage, const std::string& stageText, float angle, float power,
                 IFrameHooks* hooks);

// While one lives, the solver's searches and measures play this stage text in place of the shipped
// stage (a small fixture of a test, a layout being made); one at a time.
class ScopedStageText
{
  public:
    explicit ScopedStageText(std::string text);
    ~ScopedStageText();
    ScopedStageText(const ScopedStageText&) = delete;
    ScopedStageText& operator=(const ScopedStageText&) = delete;
};

// Tries up to `maxShots` shots; a last shot is taken only when it is fair (see IsFair); `stars` is the rating
// wanted (a clear with fewer stars is still returned when nothing better is found).
Result Solve(int theme, int stage, int wantedStars, int maxShots, std::string& error);
} // namespace StageSolver
