#pragma once
// Moved to the stage world, whose item pool holds the items; kept so older includes build.
#include "world/BuffItemInterface.h"
