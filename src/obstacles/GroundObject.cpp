/*
 * Registers scenery that adds nothing to what StaticObject already does.
 */
#include "obstacles/GroundObject.h"

TS_REGISTER(GroundObject, StaticObject, [](TypeBuilder<GroundObject>&) {})
