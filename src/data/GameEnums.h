#pragma once
// Shared enumerations. The numbers are written into stage and progress files: never renumber.
// Scoped, because several value names repeat across enumerations (BallType::... vs ShopType::BallType).

#include <cstdint>

enum class ObjectType : std::int32_t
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
    ObjectTypeEnd = 9,
};

enum class BallState : std::int32_t
{
    BallIdle = 0,
    BallFlying = 1,
    BallEated = 2,
    BallDestory = 3,
    BallEnd = 4,
};

enum class InputType : std::int32_t
{
    AngleInput = 0,
    PowerInput = 1,
};

enum class BallType : std::int32_t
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

enum class LauncherType : std::int32_t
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

enum class BuffItemType : std::int32_t
{
    Orbit_trajectory = 0,
    Protractor = 1,
    Multiplemissiles = 2,
    HomingMissile = 3,
    EndBuffItem = 4,
};

enum class PetType : std::int32_t
{
    DevilMad = 0,
    Pet1 = 1,
    Pet2 = 2,
    NotHasPet = 3,
};

enum class CannonAbilityType : std::int32_t
{
    Cannon_Orbit_trajectory = 0,
    Cannon_Protractor = 1,
    Cannon_BallAdd = 2,
    Cannon_AllAbility = 3,
    Cannon_None = 4,
};

enum class PlayerItemType : std::int32_t
{
    BuffItem = 0,
    SkinItem = 1,
};

enum class ShopType : std::int32_t
{
    LanuchType = 0,
    BallType = 1,
    PetType = 2,
};

enum class UIType : std::int32_t
{
    MenuUIType = 0,
    StageUIType = 1,
    WindowUIType = 2,
    BallUIType = 3,
    InGameWindowUIType = 4,
};

enum class StoneSizeType : std::int32_t
{
    NormalSize = 0,
    BigSize = 1,
};

enum class StoneStateType : std::int32_t
{
    A_Good_Stone = 0,
    littleBrokenStone = 1,
    QuarterBrokenStone = 2,
    HafBrokenStone = 3,
    ShatteredStone = 4,
};

enum class MapThemeType : std::int32_t
{
    MapJungle = 0,
    MapPark = 1,
};

enum class ResolutionRatioType : std::int32_t
{
    HDResolution = 0,
    Note8Resolution = 1,
};

enum class ObstructionObjectType : std::int32_t
{
    BallDestory = 0,
    ObjectDestory = 1,
    BallCatch = 2,
    Spring = 3,
    Obstruction = 4,
};
