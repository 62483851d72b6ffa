#pragma once
// Moved to the stage world, which the ball and the loader see it from; kept so older includes build.
#include "world/IBeerbarrel.h"
