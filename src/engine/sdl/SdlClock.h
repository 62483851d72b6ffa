#pragma once
// The frame clock of the window build: SDL's performance counter, SDL_Delay for waits.

#include "engine/FramePacer.h"

class SdlClock : public IFrameClock
{
  public:
    double Now() override;
    void Wait(double seconds) override;
};
