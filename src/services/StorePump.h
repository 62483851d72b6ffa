#pragma once
// Hands the purchasing service's callbacks to the game once a frame, whatever window is shown.

#include "engine/Behaviour.h"

class StorePump : public Behaviour
{
    TS_BEHAVIOUR(StorePump)
  protected:
    void Update() override;
};
