#pragma once
// Moved to the stage world, which the loader sees the launcher from; kept so older includes build.
#include "world/CannonInterface.h"
