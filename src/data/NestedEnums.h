#pragma once
// Enumerations that belong to classes not written yet. Each sits in a namespace named after its
// owner; the owner will bring it in with `using` (e.g. `using MoleTpye = MoleObjectEnums::MoleTpye;`)
// so callers can write MoleObject::MoleTpye as usual.

#include <cstdint>

namespace TutorialManagerEnums
{
enum class TutorialType : int32_t
{
    InputTutorial = 0,
    WallbounceTutorial = 1,
    BrokeStoneTutorial = 2,
    SpringTutorial = 3,
    PuzzleBallTutorial = 4,
    ItemTutorial = 5,
    TutorialTypeEnd = 6,
};
} // namespace TutorialManagerEnums

namespace InputCameraManagerEnums
{
enum class CameraType : int32_t
{
    CameraShowmap = 0,
    CameraFollowBall = 1,
    CameraZoomIn = 2,
    CameraZoomOut = 3,
};
} // namespace InputCameraManagerEnums

namespace ThemaButtonManagerEnums
{
enum class ThemaType : int32_t
{
    OpenThema = 0,
    CloseThema = 1,
};
} // namespace ThemaButtonManagerEnums

namespace BuffDetailEnums
{
enum class ItemBuyCountType : int32_t
{
    x10 = 0,
    x20 = 1,
};
} // namespace BuffDetailEnums

namespace GPGSLeaderBoardEnums
{
enum class ReaderBoardInputKey : int32_t
{
    PlusKey = 0,
    SendKey = 1,
    ShowKey = 2,
};
} // namespace GPGSLeaderBoardEnums

namespace BrokenObjectEnums
{
enum class BrokenObjectType : int32_t
{
    CombinedObejct = 0, // whole
    BrokedObject = 1,   // broken
};
} // namespace BrokenObjectEnums

namespace MovingfloorObjectEnums
{
enum class movingType : int32_t
{
    Vertical = 0,
    Horizon = 1,
};
} // namespace MovingfloorObjectEnums

namespace FlowerHunterEnums
{
enum class FlowerState : int32_t
{
    FlowerIdle = 0,
    FlowerOpenMouth = 1,
    FlowerEating = 2,
};
} // namespace FlowerHunterEnums

namespace MoleObjectEnums
{
enum class MoleTpye : int32_t
{
    UpMole = 0,
    DownMole = 1,
};
} // namespace MoleObjectEnums

namespace BrokenCrakerEnums
{
enum class CrakerType : int32_t
{
    CombinedCraker = 0,
    BrokedCraker = 1,
};
} // namespace BrokenCrakerEnums

namespace ArrowWallEnums
{
enum class ArrowWallType : int32_t
{
    LeftArrow = 0,
    RightArrow = 1,
};
} // namespace ArrowWallEnums

namespace SpiderWebEnums
{
enum class WebType : int32_t
{
    SpierWeb = 0,
    BatWeb = 1,
};
} // namespace SpiderWebEnums

// The advertising layer's own vocabulary; no class owns these.
namespace Advertising
{
enum class AdType : int32_t
{
    ReelRewardVideo = 0,
    AdMobRewardVideo = 1,
};

enum class AdRewardType : int32_t
{
    AdMobReward = 0,
    ReelReward = 1,
    AllReward = 2,
    NoneReward = 3,
};
} // namespace Advertising
