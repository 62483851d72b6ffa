#pragma once
// Checks for enumeration numbers read from files (the names themselves live in GameEnums.h).

#include "data/GameEnums.h"

namespace EnumNames
{
// Whether a stored integer is a real skin or item. EndBuffItem is a count, not an item.
bool IsBallType(long long value);
bool IsLauncherType(long long value);
bool IsBuffItem(long long value);
} // namespace EnumNames
