#pragma once
// A tree in the way: solid scenery, nothing more.

#include "world/StaticObject.h"

class TreeObstruction : public StaticObject
{
    TS_BEHAVIOUR(TreeObstruction)
};
