#include "obstacles/Beerbarrel.h"

TS_REGISTER(Beerbarrel, BrokenObject, [](TypeBuilder<Beerbarrel>&) {})
