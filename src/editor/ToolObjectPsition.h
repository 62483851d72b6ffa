#pragma once
// Kept for the scene's shape: positions are set by dragging, so this has nothing to do yet.

#include "engine/Behaviour.h"

class ToolObjectPsition : public Behaviour
{
    TS_BEHAVIOUR(ToolObjectPsition)
};
