#include "obstacles/BrokenPotInBat.h"

#include "obstacles/MummyBat.h"

TS_REGISTER(BrokenPotInBat, StaticObject,
            [](TypeBuilder<BrokenPotInBat>& t) { t.Field("m_HasMummyBat", &BrokenPotInBat::m_HasMummyBat); })
