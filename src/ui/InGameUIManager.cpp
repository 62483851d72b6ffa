/*
 * Registers InGameUIManager as a UIManager, with no fields or operations listed.
 */
#include "ui/InGameUIManager.h"

TS_REGISTER(InGameUIManager, UIManager, [](TypeBuilder<InGameUIManager>&) {})
