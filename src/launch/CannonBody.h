#pragma once
// Marks the launcher's body node; it has no state of its own.

#include "engine/Behaviour.h"

class CannonBody : public Behaviour
{
    TS_BEHAVIOUR(CannonBody)
};
