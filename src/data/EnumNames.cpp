/*
 * Each check compares the wide stored number with an enumeration's bounds, so a huge value cannot
 * wrap into a real entry.
 */
#include "data/EnumNames.h"

namespace EnumNames
{
bool IsBallType(long long value)
{
    return value >= 0 && value <= static_cast<long long>(BallType::FireBall);
}
bool IsLauncherType(long long value)
{
    return value >= 0 && value <= static_cast<long long>(LauncherType::KingLauncher);
}
bool IsBuffItem(long long value)
{
    return value >= 0 && value < static_cast<long long>(BuffItemType::EndBuffItem);
}
} // namespace EnumNames
