/*
 * Registers StaticObject as a GameObjectParent, with nothing added in the callback.
 */
#include "world/StaticObject.h"

TS_REGISTER(StaticObject, GameObjectParent, [](TypeBuilder<StaticObject>&) {})
