/*
 * Turns SDL's performance counter into seconds and waits in truncated milliseconds, so 0.0169 s
 * asks SDL_Delay for 16 ms.
 */
#include "engine/sdl/SdlClock.h"

#include <SDL.h>

double SdlClock::Now()
{
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void SdlClock::Wait(double seconds)
{
    SDL_Delay(static_cast<Uint32>(seconds * 1000.0)); // whole milliseconds; the loop asks again
}
