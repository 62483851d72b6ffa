#include "engine/Random.h"

#include <random>

namespace
{
uint64_t g_seed = 1;
std::mt19937_64 g_engine(1);
} // namespace

namespace Random
{
void Seed(uint64_t seed)
{
    g_seed = seed;
    g_engine.seed(seed);
}

uint64_t CurrentSeed()
{
    return g_seed;
}

float Value()
{
    // 24 random bits so every float step in [0, 1] is reachable and 1 itself too.
    uint64_t bits = g_engine() >> 40;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Range(float min, float max)
{
    return min + (max - min) * Value();
}

int Range(int min, int max)
{
    if (max <= min)
    {
        return min;
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(g_engine() % span));
}
} // namespace Random
