#pragma once
// The game's shared enumerations. The integers are written into stage texts and the progress file,
// so they must never change. Scoped throughout: several value names are also type names
// (ShopType::BallType, ObjectType::Ball, BuffItemType::HomingMissile ...).

#include <cstdint>
#include <optional>
#include <string_view>

enum class ObjectType : int32_t
{
    ObstructionObject = 0,
    Ball = 1,
    Floor = 2,
    GoalInObject = 3,
    Cannon = 4,
    PuzzleObject = 5,
    Map = 6,
    Multiplemissile = 7,
    Homingmissile = 8,
    ObjectTypeEnd = 9, // count of kinds; also "no kind"
};

enum class BallState : int32_t
{
    BallIdle = 0,
    BallFlying = 1,
    BallEated = 2,
    BallDestory = 3,
    BallEnd = 4,
};

enum class InputType : int32_t
{
    AngleInput = 0,
    PowerInput = 1,
};

enum class BallType : int32_t
{
    NormalBall = 0,
    MineBall = 1,
    ChickBall = 2,
    HanbalongBall = 3,
    TurtleBall = 4,
    BlowfishBall = 5,
    SkeletonBall = 6,
    GlobeBall = 7,
    WhiskerBall = 8,
    MexicanBall = 9,
    FireBall = 10,
};

enum class LauncherType : int32_t
{
    NormalLauncher = 0,
    PlungerLanucher = 1,
    InJuryLauncher = 2,
    Wind_UpLauncher = 3,
    TrojanHorseLauncher = 4,
    PipeLauncher = 5,
    AirForceLauncher = 6,
    RobotLauncher = 7,
    TankLauncher = 8,
    MasterLauncher = 9,
    KingLauncher = 10,
};

enum class BuffItemType : int32_t
{
    Orbit_trajectory = 0,
    Protractor = 1,
    Multiplemissiles = 2,
    HomingMissile = 3,
    EndBuffItem = 4, // count of items; also "no item"
};

enum class PetType : int32_t
{
    DevilMad = 0,
    Pet1 = 1,
    Pet2 = 2,
    NotHasPet = 3,
};

enum class CannonAbilityType : int32_t
{
    Cannon_Orbit_trajectory = 0,
    Cannon_Protractor = 1,
    Cannon_BallAdd = 2,
    Cannon_AllAbility = 3,
    Cannon_None = 4,
};

enum class PlayerItemType : int32_t
{
    BuffItem = 0,
    SkinItem = 1,
};

enum class ShopType : int32_t
{
    LanuchType = 0,
    BallType = 1,
    PetType = 2,
};

enum class UIType : int32_t
{
    MenuUIType = 0,
    StageUIType = 1,
    WindowUIType = 2,
    BallUIType = 3,
    InGameWindowUIType = 4,
};

enum class StoneSizeType : int32_t
{
    NormalSize = 0,
    BigSize = 1,
};

enum class StoneStateType : int32_t
{
    A_Good_Stone = 0,
    littleBrokenStone = 1,
    QuarterBrokenStone = 2,
    HafBrokenStone = 3,
    ShatteredStone = 4,
};

// Vocabulary only: nothing stores these three.
enum class MapThemeType : int32_t
{
    MapJungle = 0,
    MapPark = 1,
};

enum class ResolutionRatioType : int32_t
{
    HDResolution = 0,
    Note8Resolution = 1,
};

enum class ObstructionObjectType : int32_t
{
    BallDestory = 0,
    ObjectDestory = 1,
    BallCatch = 2,
    Spring = 3,
    Obstruction = 4,
};

// Value names double as template names and catalogue keys, so they are spelled exactly as declared.
// ToName gives "" for a value outside the enumeration; parsing is exact and case-sensitive.
std::string_view ToName(BallType value);
std::string_view ToName(LauncherType value);
std::string_view ToName(PetType value);
std::string_view ToName(BuffItemType value);
std::optional<BallType> ParseBallType(std::string_view name);
std::optional<LauncherType> ParseLauncherType(std::string_view name);
std::optional<PetType> ParsePetType(std::string_view name);
std::optional<BuffItemType> ParseBuffItemType(std::string_view name);

// Scene-node tag of a kind of stage object; "" for ObjectTypeEnd or an unknown value.
std::string_view TagOf(ObjectType type);

// For integers read from files: every enumeration here runs from 0 to its last value without gaps.
namespace GameEnumsDetail
{
template <class E> constexpr bool InRange(E value, E last)
{
    return static_cast<int32_t>(value) >= 0 && static_cast<int32_t>(value) <= static_cast<int32_t>(last);
}
} // namespace GameEnumsDetail

constexpr bool IsKnown(ObjectType v)
{
    return GameEnumsDetail::InRange(v, ObjectType::ObjectTypeEnd);
}
constexpr bool IsKnown(BallState v)
{
    return GameEnumsDetail::InRange(v, BallState::BallEnd);
}
constexpr bool IsKnown(InputType v)
{
    return GameEnumsDetail::InRange(v, InputType::PowerInput);
}
constexpr bool IsKnown(BallType v)
{
    return GameEnumsDetail::InRange(v, BallType::FireBall);
}
constexpr bool IsKnown(LauncherType v)
{
    return GameEnumsDetail::InRange(v, LauncherType::KingLauncher);
}
constexpr bool IsKnown(BuffItemType v)
{
    return GameEnumsDetail::InRange(v, BuffItemType::EndBuffItem);
}
constexpr bool IsKnown(PetType v)
{
    return GameEnumsDetail::InRange(v, PetType::NotHasPet);
}
constexpr bool IsKnown(CannonAbilityType v)
{
    return GameEnumsDetail::InRange(v, CannonAbilityType::Cannon_None);
}
constexpr bool IsKnown(PlayerItemType v)
{
    return GameEnumsDetail::InRange(v, PlayerItemType::SkinItem);
}
constexpr bool IsKnown(ShopType v)
{
    return GameEnumsDetail::InRange(v, ShopType::PetType);
}
constexpr bool IsKnown(UIType v)
{
    return GameEnumsDetail::InRange(v, UIType::InGameWindowUIType);
}
constexpr bool IsKnown(StoneSizeType v)
{
    return GameEnumsDetail::InRange(v, StoneSizeType::BigSize);
}
constexpr bool IsKnown(StoneStateType v)
{
    return GameEnumsDetail::InRange(v, StoneStateType::ShatteredStone);
}
