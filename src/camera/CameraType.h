#pragma once

// The stage camera's mode.
enum class CameraType
{
    CameraShowmap = 0,
    CameraFollowBall = 1,
    CameraZoomIn = 2,
    CameraZoomOut = 3,
};
