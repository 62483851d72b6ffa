#include "world/DynamicObject.h"

TS_REGISTER(DynamicObject, GameObjectParent, [](TypeBuilder<DynamicObject>&) {})
