/*
 * Registers ToolObjectPsition as a behaviour with no fields or operations.
 */
#include "editor/ToolObjectPsition.h"

TS_REGISTER(ToolObjectPsition, Behaviour, [](TypeBuilder<ToolObjectPsition>&) {})
