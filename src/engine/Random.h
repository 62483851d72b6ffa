#pragma once
// The one seedable random source of the game; tests and replays seed it.

#include <cstdint>

namespace Random
{
void Seed(uint64_t seed);
uint64_t CurrentSeed();

// A float in [min, max] (both ends possible).
float Range(float min, float max);
// An integer in [min, max) (max excluded), min when the range is empty.
int Range(int min, int max);
// A float in [0, 1].
float Value();
} // namespace Random
