#pragma once
// Moved to the stage world, so the layers below the game reach it; kept so older includes build.
#include "world/lPlayerLoadManager.h"
