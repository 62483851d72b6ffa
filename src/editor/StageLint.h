#pragma once
// What makes a stage in the editor broken or unfair, named entry by entry:
// - a barrel or puzzle ball inside another piece, or two obstacles in each other (by more than a few
//   hundredths of a unit);
// - a barrel that no launch reaches directly: arcs from the launcher's muzzle at every degree and
//   every 0.05 of power, each followed until it first hits something; bank shots are not tried
//   (the shot map plays those);
// - walls so thin that the fastest, smallest ball can be on one side at one physics step and on the
//   other at the next (see SkipDistance);
// - entries placed outside the map (out of bounds bars, floors with nothing solid, are meant to be);
// - and what keeps a stage from being played at all: no launcher, no barrel, a template that does
//   not exist.
// It reads the copies' bodies as the last physics step left them.

#include <string>
#include <vector>

class Scene;
class StageLayout;

namespace StageLint
{
enum class Kind
{
    Overlap,
    Unreachable,
    ThinWall,
    OutsideMap,
    Unplayable,
};

struct Fault
{
    Kind kind;
    std::vector<int> entries; // indices into the layout's entries
    std::string text;
};

// How fast a ball leaves the launcher at full power and how far it goes in one physics step.
struct Launch
{
    float speed = 0.0f;   // world units a second
    float gravity = 0.0f; // downwards, world units a second squared
};
Launch FullPowerLaunch();
// Walls thinner than this can be stepped over.
float SkipDistance(const StageLayout& layout);

std::vector<Fault> Check(const StageLayout& layout, Scene& scene);
// "Beerbarrel #6" style name of an entry.
std::string EntryName(const StageLayout& layout, int index);
} // namespace StageLint
