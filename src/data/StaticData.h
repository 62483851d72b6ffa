#pragma once
// Tags, input units and the screen values every part of the game reads.

#include "engine/Math.h"

#include <string>
#include <string_view>

class StaticData
{
  public:
    static constexpr std::string_view BallTag = "Ball";
    static constexpr std::string_view ObstructionObjectTag = "Obstruction Object";
    static constexpr std::string_view MapTag = "Map";
    static constexpr std::string_view CameraTag = "Camera";
    static constexpr std::string_view BrokeObjectTag = "BrokeObject";
    static constexpr std::string_view PuzzleObject = "PuzzleObject";
    static constexpr std::string_view FloorTag = "Floor";
    static constexpr std::string_view CannonTag = "Cannon";
    static constexpr std::string_view Multiplemissile = "Multiplemissile";
    // Capital M here, unlike ObjectType::Homingmissile: the templates are tagged this way.
    static constexpr std::string_view Homingmissile = "HomingMissile";

    static constexpr float MouseDragUnit = 0.5f;
    static constexpr float fCheckVelocityUnit = 0.5f;

    // Size of a stage background in pixels; nothing writes it.
    static Vector2 MapPixel;
    // Screen size in pixels; the resolution handler puts the device's real size here at start-up.
    static Vector2 Screen;
    // Folder of the progress file; the progress loader sets it once.
    static std::string FolderPath;
};
