/*
 * Registers TreeObstruction as a StaticObject without fields or operations.
 */
#include "obstacles/TreeObstruction.h"

TS_REGISTER(TreeObstruction, StaticObject, [](TypeBuilder<TreeObstruction>&) {})
