// Queued input becomes per-frame touch phases.

#include "engine/Input.h"

#include "engine/Scene.h"

#include <gtest/gtest.h>

TEST(Input, PhasesAcrossFramesAndOneEventPerFingerPerFrame)
{
    Scene scene;
    Input::QueueTouch(0, TouchPhase::Began, {10, 20});
    Input::QueueTouch(0, TouchPhase::Ended, {10, 20}); // same frame: waits for the next one
    scene.StepFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    scene.StepFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    scene.StepFrame();
    EXPECT_EQ(Input::TouchCount(), 0);

    // The mouse stands in for the first touch; held frames are stationary.
    Input::QueueMouseButton(0, true, {5, 5});
    scene.StepFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    scene.StepFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::QueueMouseMove({8, 9});
    scene.StepFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{3, 4}));
    Input::QueueMouseButton(0, false, {8, 9});
    scene.StepFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// While a solution is shown the pointer's own events are held off; a press is noted for skipping.
TEST(Input, AHeldPointerDropsTheMouseAndDeviceTouchesButKeepsTheGamesOwnTouches)
{
    Scene scene;
    Input::HoldPointer(true);
    Input::QueueMouseButton(0, true, {5, 5});
    Input::QueueTouch(3, TouchPhase::Began, {6, 6});
    Input::QueueTouch(0, TouchPhase::Began, {7, 7});
    scene.StepFrame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{7, 7}));
    EXPECT_TRUE(Input::TakeHeldPress());
    EXPECT_FALSE(Input::TakeHeldPress());
    Input::HoldPointer(false);
    Input::QueueMouseButton(0, false, {5, 5});
    Input::QueueMouseButton(1, true, {5, 5});
    scene.StepFrame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    Input::Reset();
}
