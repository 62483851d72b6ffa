#pragma once
// The game's callback list types. Owners hold them as fields; the owner of each list decides who
// adds and removes targets.

#include "data/GameEnums.h"
#include "engine/Delegate.h"

using OnVoidDelegate = Delegate<>;
// Argument: Success.
using OnBoolDelegate = Delegate<bool>;
// Argument: _BallState, the state the ball has just entered.
using OnChangeStateDeleget = Delegate<BallState>;
// Arguments: BuffType, iCount (the item's new count).
using OnTextRenew = Delegate<BuffItemType, int>;
