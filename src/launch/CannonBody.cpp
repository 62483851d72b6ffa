/*
 * Registers the launcher's body marker as a Behaviour without any fields.
 */
#include "launch/CannonBody.h"

TS_REGISTER(CannonBody, Behaviour, [](TypeBuilder<CannonBody>&) {})
