#pragma once
// The shot map of a stage: one shot from the start for each angle and power of a grid, played by
// the automation runner the way the solver plays its candidates, with where the ball's flight ended
// and whether that one shot clears the stage.

#include "engine/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace ShotMap
{
struct Grid
{
    int angleFrom = 0;
    int angleTo = 90;
    int angleStep = 3;
    float powerFrom = 0.3f;
    float powerTo = 1.0f;
    float powerStep = 0.05f;
    // The shots of the grid, in order: every power of the first angle, then of the next.
    std::vector<std::pair<float, float>> Shots() const;
};

struct Cell
{
    float angle = 0.0f;
    float power = 0.0f;
    bool played = false;  // false when the run could not be made
    bool cleared = false; // cleared with this one shot
    int stars = 0;
    int targetsLeft = 0;
    Vector2 end;        // where the ball was last seen moving
    bool ended = false; // a ball flew at all
};

// One shot of stage `stage` of theme `theme` (its shipped text, or `stageText` when not empty).
Cell PlayShot(int theme, int stage, const std::string& stageText, float angle, float power);
// The whole grid; `progress` hears of each cell as it is done.
std::vector<Cell> Run(int theme, int stage, const std::string& stageText, const Grid& grid,
                      const std::function<void(const Cell&)>& progress = {});

// One cell as a line of text ("shot 45 0.80 cleared 3 0 1.23 -4.56") and back, for the editor, which
// plays the grid in a process of its own.
std::string ToLine(const Cell& cell);
bool FromLine(const std::string& line, Cell& cell);
} // namespace ShotMap
