#include "launch/PlayerBallManager.h"

TS_REGISTER(PlayerBallManager, Behaviour, [](TypeBuilder<PlayerBallManager>&) {})
