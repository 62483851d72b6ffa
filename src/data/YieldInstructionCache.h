#pragma once
// Shared wait objects, so a routine that waits the same time every loop allocates nothing.

#include "engine/Routine.h"

#include <cstddef>

class YieldInstructionCache
{
  public:
    // co_await YieldInstructionCache::EndOfFrameWait;
    static inline const WaitForEndOfFrame EndOfFrameWait{};
    static inline const WaitForFixedUpdate PhysicsStepWait{};

    // One object per distinct value, made on first request and kept for the life of the program.
    static WaitForSeconds* SecondsWait(float seconds);

    // Keys are equal only when exactly equal as floats; the hash is the bit pattern as a signed
    // integer. So 0.0f and -0.0f compare equal yet hash apart: a wait for either may be shared or not.
    struct FloatComparer
    {
        bool operator()(float a, float b) const { return a == b; }
        size_t operator()(float key) const;
    };
};
