#pragma once
// The stage's target barrel. Grows with the breakable obstacles: breaking at the first touch and
// asking for the judgement join it there; for now it is a whole target that registers.

#include "world/BrokenObject.h"

class Beerbarrel : public BrokenObject
{
    TS_BEHAVIOUR(Beerbarrel)
};
