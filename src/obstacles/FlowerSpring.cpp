/*
 * Registers a behaviour that exposes no fields or operations of its own.
 */
#include "obstacles/FlowerSpring.h"

TS_REGISTER(FlowerSpring, Behaviour, [](TypeBuilder<FlowerSpring>&) {})
