#include "data/EnumNames.h"

#include <array>
#include <cstddef>

namespace
{
constexpr std::array<std::string_view, 11> kBallNames = {
    "NormalBall",   "MineBall",  "ChickBall",   "HanbalongBall", "TurtleBall", "BlowfishBall",
    "SkeletonBall", "GlobeBall", "WhiskerBall", "MexicanBall",   "FireBall",
};

constexpr std::array<std::string_view, 11> kLauncherNames = {
    "NormalLauncher",      "PlungerLanucher", "InJuryLauncher",   "Wind_UpLauncher",
    "TrojanHorseLauncher", "PipeLauncher",    "AirForceLauncher", "RobotLauncher",
    "TankLauncher",        "MasterLauncher",  "KingLauncher",
};

constexpr std::array<std::string_view, 4> kPetNames = {"DevilMad", "Pet1", "Pet2", "NotHasPet"};

constexpr std::array<std::string_view, 5> kBuffNames = {"Orbit_trajectory", "Protractor", "Multiplemissiles",
                                                        "HomingMissile", "EndBuffItem"};

template <std::size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, std::int32_t value)
{
    if (value < 0 || static_cast<std::size_t>(value) >= N)
    {
        return {};
    }
    return names[static_cast<std::size_t>(value)];
}

template <typename E, std::size_t N>
std::optional<E> Find(const std::array<std::string_view, N>& names, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
    {
        if (names[i] == name)
        {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}
} // namespace

namespace EnumNames
{
std::string_view ToName(BallType value)
{
    return NameAt(kBallNames, static_cast<std::int32_t>(value));
}
std::string_view ToName(LauncherType value)
{
    return NameAt(kLauncherNames, static_cast<std::int32_t>(value));
}
std::string_view ToName(PetType value)
{
    return NameAt(kPetNames, static_cast<std::int32_t>(value));
}
std::string_view ToName(BuffItemType value)
{
    return NameAt(kBuffNames, static_cast<std::int32_t>(value));
}

std::optional<BallType> ParseBallType(std::string_view name)
{
    return Find<BallType>(kBallNames, name);
}
std::optional<LauncherType> ParseLauncherType(std::string_view name)
{
    return Find<LauncherType>(kLauncherNames, name);
}
std::optional<PetType> ParsePetType(std::string_view name)
{
    return Find<PetType>(kPetNames, name);
}

bool IsBallType(long long value)
{
    return value >= 0 && value < static_cast<long long>(kBallNames.size());
}
bool IsLauncherType(long long value)
{
    return value >= 0 && value < static_cast<long long>(kLauncherNames.size());
}
bool IsBuffItem(long long value)
{
    return value >= 0 && value < static_cast<long long>(BuffItemType::EndBuffItem);
}
} // namespace EnumNames
