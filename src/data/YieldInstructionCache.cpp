#include "data/YieldInstructionCache.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <unordered_map>

size_t YieldInstructionCache::FloatComparer::operator()(float key) const
{
    return static_cast<size_t>(std::bit_cast<int32_t>(key));
}

WaitForSeconds* YieldInstructionCache::SecondsWait(float seconds)
{
    // NaN never equals itself, so every request would add another entry.
    assert(!std::isnan(seconds) && "a wait needs a number of seconds");
    // Never freed: routines still parked at exit may point into it. Map nodes keep their address
    // across rehashing, so handed-out pointers stay valid.
    static auto* waits = new std::unordered_map<float, WaitForSeconds, FloatComparer, FloatComparer>();
    auto it = waits->try_emplace(seconds, seconds).first;
    return &it->second;
}
