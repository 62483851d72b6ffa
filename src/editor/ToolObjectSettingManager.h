#pragma once
// Kept for the scene's shape: the object settings have nothing to manage yet.

#include "engine/Behaviour.h"

class ToolObjectSettingManager : public Behaviour
{
    TS_BEHAVIOUR(ToolObjectSettingManager)
};
