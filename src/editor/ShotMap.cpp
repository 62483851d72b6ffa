/*
 * Plays single shots through the stage solver and records how each one ended. Run walks the grid's
 * shots in order and hands each to PlayShot, which gives the solver a BallWatch as its frame
 * hooks. When the solver returns, the watch holds the last place on the map where a ball was seen
 * moving, and that becomes the cell's end. ToLine and FromLine carry a cell as one line of text,
 * so their formats must change together.
 */
#include "editor/ShotMap.h"

#include "app/StageSolver.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"

#include <cmath>
#include <cstdio>

namespace ShotMap
{
namespace
{
// Somewhat past the widest (tall) map's sides and below every map's bottom.
constexpr float kLowest = -8.0f;
constexpr float kWidest = 20.0f;

// Watches every frame for the ball in flight: the fastest moving node tagged "Ball".
class BallWatch : public IFrameHooks
{
  public:
    void Draw(Scene& scene) override
    {
        const Node* fastest = nullptr;
        // The starting value is also the threshold: a ball at a speed of 0.05 or less does not
        // count as flying, so `end` keeps its last value once the ball has come to rest.
        float best = 0.05f;
        for (size_t i = 0; i < scene.RootCount(); ++i)
        {
            Look(*scene.Root(i), fastest, best);
        }
        if (fastest != nullptr)
        {
            // A ball that leaves the map falls on for ever: its end is where it went off.
            const Vector3 p = fastest->Position();
            if (p.y >= kLowest && std::fabs(p.x) <= kWidest)
            {
                end = {p.x, p.y};
                seen = true;
            }
        }
    }
    Vector2 end;
    bool seen = false;

  private:
    static void Look(const Node& n, const Node*& fastest, float& best)
    {
        // An inactive node ends the search for its whole subtree.
        if (!n.ActiveInHierarchy())
        {
            return;
        }
        if (n.CompareTag("Ball"))
        {
            if (const Rigidbody2D* body = n.GetComponent<Rigidbody2D>())
            {
                const float speed = body->Velocity().Magnitude();
                if (speed > best)
                {
                    best = speed;
                    fastest = &n;
                }
            }
        }
        for (size_t i = 0; i < n.ChildCount(); ++i)
        {
            Look(*n.Child(i), fastest, best);
        }
    }
};
} // namespace

std::vector<std::pair<float, float>> Grid::Shots() const
{
    std::vector<std::pair<float, float>> out;
    // The small addition guards against float error: (1.0 - 0.3) / 0.05 may come out just under
    // 14, and floor would then lose the last power. The defaults give 14 steps, so 15 powers from
    // 0.30 to 1.00. A step of 0 or less leaves just powerFrom.
    const int powers =
        powerStep > 0.0f ? static_cast<int>(std::floor((powerTo - powerFrom) / powerStep + 1e-3f)) : 0;
    // A step below 1 is raised to 1, since the loop would otherwise never get past angleTo. The
    // defaults give 31 angles, so 465 shots.
    for (int a = angleFrom; a <= angleTo; a += std::max(1, angleStep))
    {
        for (int p = 0; p <= powers; ++p)
        {
            // Powers to two places, as scripts write them.
            const float power = std::round((powerFrom + static_cast<float>(p) * powerStep) * 100.0f) / 100.0f;
            out.emplace_back(static_cast<float>(a), power);
        }
    }
    return out;
}

Cell PlayShot(int theme, int stage, const std::string& stageText, float angle, float power)
{
    Cell cell;
    cell.angle = angle;
    cell.power = power;
    BallWatch watch;
    const StageSolver::Outcome o = StageSolver::PlayShot(theme, stage, stageText, angle, power, &watch);
    cell.played = o.ok;
    // A clear needs both a run that could be made and the solver's "cleared".
    cell.cleared = o.ok && o.result == "cleared";
    cell.stars = o.stars;
    cell.targetsLeft = o.targetsLeft;
    cell.end = watch.end;
    cell.ended = watch.seen;
    return cell;
}

std::vector<Cell> Run(int theme, int stage, const std::string& stageText, const Grid& grid,
                      const std::function<void(const Cell&)>& progress)
{
    std::vector<Cell> cells;
    for (const auto& [angle, power] : grid.Shots())
    {
        cells.push_back(PlayShot(theme, stage, stageText, angle, power));
        // No callback is allowed, and calling an empty std::function would throw.
        if (progress)
        {
            progress(cells.back());
        }
    }
    return cells;
}

std::string ToLine(const Cell& c)
{
    char line[128];
    // A cell that was not played is written as "error" whatever its other fields hold. A
    // three-star clear at angle 45 and power 0.8 gives "shot 45 0.80 cleared 3 0 1.230 -4.560 1".
    std::snprintf(line, sizeof line, "shot %g %.2f %s %d %d %.3f %.3f %d", c.angle, c.power,
                  !c.played ? "error" : (c.cleared ? "cleared" : "missed"), c.stars, c.targetsLeft, c.end.x,
                  c.end.y, c.ended ? 1 : 0);
    return line;
}

bool FromLine(const std::string& line, Cell& c)
{
    char result[16] = {};
    int ended = 0;
    // A line counts only if all eight fields are read, so other text is refused. The width of 15
    // leaves room for the terminator in `result`. A refused line may already have overwritten part
    // of `c`, so use it only after true.
    if (std::sscanf(line.c_str(), "shot %f %f %15s %d %d %f %f %d", &c.angle, &c.power, result, &c.stars,
                    &c.targetsLeft, &c.end.x, &c.end.y, &ended) != 8)
    {
        return false;
    }
    const std::string r = result;
    c.played = r != "error";
    c.cleared = r == "cleared";
    c.ended = ended != 0;
    return true;
}
} // namespace ShotMap
