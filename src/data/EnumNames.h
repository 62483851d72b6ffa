#pragma once
// Value names of the enumerations that are also used as text: template names and catalogue columns.

#include "data/GameEnums.h"

#include <optional>
#include <string_view>

namespace EnumNames
{
std::string_view ToName(BallType value);
std::string_view ToName(LauncherType value);
std::string_view ToName(PetType value);
std::string_view ToName(BuffItemType value);

// Exact, case-sensitive match of a value name; nullopt for anything else.
std::optional<BallType> ParseBallType(std::string_view name);
std::optional<LauncherType> ParseLauncherType(std::string_view name);
std::optional<PetType> ParsePetType(std::string_view name);

// Whether a stored integer is a real skin or item. EndBuffItem is a count, not an item.
bool IsBallType(long long value);
bool IsLauncherType(long long value);
bool IsBuffItem(long long value);
} // namespace EnumNames
