/*
 * Registers the breakable target and exposes its kind as a field.
 */
#include "world/BrokenObject.h"

TS_REGISTER(BrokenObject, StaticObject,
            [](TypeBuilder<BrokenObject>& t) { t.Field("m_BrokenType", &BrokenObject::m_BrokenType); })
