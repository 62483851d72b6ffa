/*
 * Maps enumeration values to text and back through constant tables indexed by value. The ToName
 * overloads and TagOf go through NameIn, the Parse functions through ParseIn: a value outside its
 * table gives an empty view, an unknown name gives nullopt. Each table must keep the order of its
 * enumeration, because the size checks cannot notice two swapped entries.
 */
#include "data/GameEnums.h"

#include "data/StaticData.h"

#include <array>

namespace
{
// Indexed by value: the enumerations have no gaps.
constexpr std::array<std::string_view, 11> kBallNames{
    "NormalBall",   "MineBall",  "ChickBall",   "HanbalongBall", "TurtleBall", "BlowfishBall",
    "SkeletonBall", "GlobeBall", "WhiskerBall", "MexicanBall",   "FireBall",
};
// ParseLauncherType matches these spellings exactly, so after a change here, texts holding the old
// spelling no longer parse.
constexpr std::array<std::string_view, 11> kLauncherNames{
    "NormalLauncher",      "PlungerLanucher", "InJuryLauncher",   "Wind_UpLauncher",
    "TrojanHorseLauncher", "PipeLauncher",    "AirForceLauncher", "RobotLauncher",
    "TankLauncher",        "MasterLauncher",  "KingLauncher",
};
// NotHasPet is an ordinary entry: its name parses to a value, not to nullopt.
constexpr std::array<std::string_view, 4> kPetNames{"DevilMad", "Pet1", "Pet2", "NotHasPet"};
// EndBuffItem has a name as well, so ParseBuffItemType accepts it, while EnumNames::IsBuffItem
// refuses its number.
constexpr std::array<std::string_view, 5> kBuffNames{
    "Orbit_trajectory", "Protractor", "Multiplemissiles", "HomingMissile", "EndBuffItem",
};
constexpr std::array<std::string_view, 9> kObjectTags{
    StaticData::ObstructionObjectTag, // ObstructionObject
    StaticData::BallTag,              // Ball
    StaticData::FloorTag,             // Floor
    StaticData::BrokeObjectTag,       // GoalInObject
    StaticData::CannonTag,            // Cannon
    StaticData::PuzzleObject,         // PuzzleObject
    StaticData::MapTag,               // Map
    StaticData::Multiplemissile,      // Multiplemissile
    StaticData::Homingmissile,        // Homingmissile
};

// A value added to an enumeration without a name here should not build.
static_assert(kBallNames.size() == static_cast<size_t>(BallType::FireBall) + 1);
// The last enumerator is itself a named entry, hence the + 1: KingLauncher is 10 and the table
// holds 11 names.
static_assert(kLauncherNames.size() == static_cast<size_t>(LauncherType::KingLauncher) + 1);
static_assert(kPetNames.size() == static_cast<size_t>(PetType::NotHasPet) + 1);
static_assert(kBuffNames.size() == static_cast<size_t>(BuffItemType::EndBuffItem) + 1);
// No + 1 here, because ObjectTypeEnd lies one past the last tag. TagOf gives an empty view for it.
static_assert(kObjectTags.size() == static_cast<size_t>(ObjectType::ObjectTypeEnd));

template <class E, size_t N> std::string_view NameIn(const std::array<std::string_view, N>& names, E value)
{
    // The value may have been cast from any number, so both ends are tested before indexing: for
    // the 4 pet names, -1 and 4 give an empty view.
    const auto i = static_cast<int32_t>(value);
    return i >= 0 && static_cast<size_t>(i) < N ? names[static_cast<size_t>(i)] : std::string_view{};
}

template <class E, size_t N>
std::optional<E> ParseIn(const std::array<std::string_view, N>& names, std::string_view name)
{
    // The match is exact and case counts: MineBall is found at index 1 and becomes that
    // enumerator, mineball is not found.
    for (size_t i = 0; i < N; ++i)
    {
        if (names[i] == name)
        {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}
} // namespace

std::string_view ToName(BallType value)
{
    return NameIn(kBallNames, value);
}
std::string_view ToName(LauncherType value)
{
    return NameIn(kLauncherNames, value);
}
std::string_view ToName(PetType value)
{
    return NameIn(kPetNames, value);
}
std::string_view ToName(BuffItemType value)
{
    return NameIn(kBuffNames, value);
}

std::optional<BallType> ParseBallType(std::string_view name)
{
    return ParseIn<BallType>(kBallNames, name);
}
std::optional<LauncherType> ParseLauncherType(std::string_view name)
{
    return ParseIn<LauncherType>(kLauncherNames, name);
}
std::optional<PetType> ParsePetType(std::string_view name)
{
    return ParseIn<PetType>(kPetNames, name);
}
std::optional<BuffItemType> ParseBuffItemType(std::string_view name)
{
    return ParseIn<BuffItemType>(kBuffNames, name);
}

std::string_view TagOf(ObjectType type)
{
    return NameIn(kObjectTags, type);
}
