#pragma once
// A ball as the launch cycle sees it. Grows with the ball's movement and states.

#include "world/ObjectInterface.h"

class lBallManager : public virtual ObjectInterface
{
};
