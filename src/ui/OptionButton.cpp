/*
 * Registers OptionButton on top of ButtonManager, with no fields or operations added.
 */
#include "ui/OptionButton.h"

TS_REGISTER(OptionButton, ButtonManager, [](TypeBuilder<OptionButton>&) {})
