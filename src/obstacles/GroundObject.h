#pragma once
// A lump of ground: solid scenery, nothing more.

#include "world/StaticObject.h"

class GroundObject : public StaticObject
{
    TS_BEHAVIOUR(GroundObject)
};
