#pragma once
// Marks a flower that only decorates. It does nothing itself; its template carries a plain stage
// object beside it so the pool can place it like any other piece.

#include "engine/Behaviour.h"

class FlowerSpring : public Behaviour
{
    TS_BEHAVIOUR(FlowerSpring)
};
