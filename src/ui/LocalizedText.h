#pragma once
// Puts a label's authored English words into the player's language when it starts.

#include "engine/Behaviour.h"

class LocalizedText : public Behaviour
{
    TS_BEHAVIOUR(LocalizedText)
  protected:
    void Awake() override;
};
