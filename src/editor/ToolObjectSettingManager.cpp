/*
 * Registers ToolObjectSettingManager as a behaviour with no fields or operations.
 */
#include "editor/ToolObjectSettingManager.h"

TS_REGISTER(ToolObjectSettingManager, Behaviour, [](TypeBuilder<ToolObjectSettingManager>&) {})
