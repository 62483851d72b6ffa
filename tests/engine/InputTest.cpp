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

TEST(Input, KeyTapsRepeatsWheelAndPadNavigation)
{
    Scene scene;
    // Down and up between two frames is still a press; a held key repeats only as the system says.
    Input::SetKey(KeyCode::Return, true);
    Input::SetKey(KeyCode::Return, false);
    Input::SetKey(KeyCode::UpArrow, true);
    scene.StepFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetNav(NavAction::Accept));
    EXPECT_TRUE(Input::GetNav(NavAction::Up));
    EXPECT_EQ(Input::LastDevice(), InputDevice::Keyboard);
    scene.StepFrame();
    EXPECT_FALSE(Input::GetNav(NavAction::Up));
    Input::RepeatKey(KeyCode::UpArrow);
    Input::QueueWheel(-2);
    scene.StepFrame();
    EXPECT_TRUE(Input::GetNav(NavAction::Up));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::UpArrow));
    EXPECT_EQ(Input::MouseWheel(), -2);
    scene.StepFrame();
    EXPECT_EQ(Input::MouseWheel(), 0);
    Input::SetKey(KeyCode::UpArrow, false);

    // The d-pad repeats by itself: at once, then after kNavRepeatAfter frames every kNavRepeatEvery.
    Input::SetPadButton(PadButton::DPadDown, true);
    int fired = 0;
    const int held = Input::kNavRepeatAfter + 3 * Input::kNavRepeatEvery;
    for (int i = 0; i < held; ++i)
    {
        scene.StepFrame();
        fired += Input::GetNav(NavAction::Down) ? 1 : 0;
    }
    EXPECT_EQ(fired, 1 + 3);
    EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad);
    Input::SetPadButton(PadButton::DPadDown, false);

    // Sticks: the dead zone reads 0 and the rest is scaled to the full range; past half way the
    // stick moves through menus, but not for the launcher, which reads it as a rate.
    struct AxisCase
    {
        float raw;
        float read;
    };
    for (const AxisCase& c :
         {AxisCase{0.2f, 0.0f}, AxisCase{-0.25f, 0.0f}, AxisCase{0.625f, 0.5f}, AxisCase{-1.0f, -1.0f}})
    {
        Input::SetPadAxis(PadAxis::LeftX, c.raw);
        EXPECT_NEAR(Input::GetPadAxis(PadAxis::LeftX), c.read, 1e-5f) << c.raw;
    }
    Input::SetPadAxis(PadAxis::LeftX, 0.0f);
    Input::SetPadAxis(PadAxis::LeftY, 0.9f);
    scene.StepFrame();
    EXPECT_TRUE(Input::GetNav(NavAction::Up));
    EXPECT_FALSE(Input::GetNav(NavAction::Up, false));

    // Unplugging lets go of everything the pad held.
    Input::SetPadConnected(true, PadStyle::Shapes);
    Input::SetPadButton(PadButton::South, true);
    Input::SetPadConnected(false);
    scene.StepFrame();
    EXPECT_FALSE(Input::GetPadButton(PadButton::South));
    EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftY), 0.0f);
    EXPECT_FALSE(Input::PadConnected());
}

// Frames with nothing held skip the key and pad update: whatever comes after a quiet spell is read
// as if every frame had been updated.
TEST(Input, KeysAndPadWakeFromQuietFrames)
{
    Scene scene;
    auto quiet = [&]
    {
        for (int i = 0; i < 3; ++i)
        {
            scene.StepFrame();
            EXPECT_FALSE(Input::AnyNav());
            EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
            EXPECT_FALSE(Input::GetPadButtonDown(PadButton::South));
        }
    };
    quiet();
    // A tap between two frames, then a key held over several frames: down once, held until let go.
    Input::SetKey(KeyCode::Return, true);
    Input::SetKey(KeyCode::Return, false);
    scene.StepFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::AnyNav());
    quiet();
    Input::SetKey(KeyCode::Escape, true);
    scene.StepFrame();
    EXPECT_TRUE(Input::GetNav(NavAction::Back));
    Input::ConsumeNav(NavAction::Back);
    EXPECT_FALSE(Input::GetNav(NavAction::Back));
    scene.StepFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::SetKey(KeyCode::Escape, false);
    scene.StepFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    quiet();
    // A repeat alone, the pad's button and the stick after rest.
    Input::RepeatKey(KeyCode::LeftArrow);
    scene.StepFrame();
    EXPECT_TRUE(Input::GetNav(NavAction::Left));
    quiet();
    Input::SetPadButton(PadButton::South, true);
    scene.StepFrame();
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::South));
    EXPECT_TRUE(Input::GetNav(NavAction::Accept));
    Input::SetPadButton(PadButton::South, false);
    quiet();
    Input::SetPadAxis(PadAxis::LeftX, -0.9f);
    int fired = 0;
    for (int i = 0; i < Input::kNavRepeatAfter + Input::kNavRepeatEvery; ++i)
    {
        scene.StepFrame();
        fired += Input::GetNav(NavAction::Left) ? 1 : 0;
    }
    EXPECT_EQ(fired, 2); // held, the stick keeps repeating
    Input::SetPadAxis(PadAxis::LeftX, 0.0f);
    quiet();
}

TEST(Input, KeysAndPadIdleFollowsEveryKeyButtonAndStick)
{
    Scene scene;
    scene.StepFrames(2);
    EXPECT_TRUE(Input::KeysAndPadIdle());
    struct Case
    {
        const char* what;
        void (*press)();
        void (*release)();
    };
    const Case cases[] = {
        {"key", [] { Input::SetKey(KeyCode::LeftArrow, true); },
         [] { Input::SetKey(KeyCode::LeftArrow, false); }},
        {"pad button", [] { Input::SetPadButton(PadButton::DPadRight, true); },
         [] { Input::SetPadButton(PadButton::DPadRight, false); }},
        // Past the dead zone, short of moving through a menu: only the stick's value says it is held.
        {"right stick", [] { Input::SetPadAxis(PadAxis::RightX, 0.4f); },
         [] { Input::SetPadAxis(PadAxis::RightX, 0.0f); }},
        {"trigger", [] { Input::SetPadAxis(PadAxis::TriggerLeft, 0.3f); },
         [] { Input::SetPadAxis(PadAxis::TriggerLeft, 0.0f); }},
    };
    for (const Case& c : cases)
    {
        c.press();
        EXPECT_FALSE(Input::KeysAndPadIdle()) << c.what << ": at once, within the frame";
        scene.StepFrames(3);
        EXPECT_FALSE(Input::KeysAndPadIdle()) << c.what << ": while held";
        c.release();
        EXPECT_FALSE(Input::KeysAndPadIdle()) << c.what;
        scene.StepFrames(2);
        EXPECT_TRUE(Input::KeysAndPadIdle()) << c.what << ": let go";
    }
    Input::RepeatKey(KeyCode::RightArrow);
    EXPECT_FALSE(Input::KeysAndPadIdle());
    scene.StepFrame();
    EXPECT_FALSE(Input::KeysAndPadIdle()) << "a repeat presses for its frame";
    scene.StepFrame();
    EXPECT_TRUE(Input::KeysAndPadIdle());
}

// A settled frame skips its update: whatever comes after a settled spell, with a finger held still
// on the screen, is read as if every frame had been worked out.
TEST(Input, EveryKindOfInputWakesASettledFrame)
{
    Scene scene;
    struct Case
    {
        const char* what;
        void (*feed)();
        bool (*seen)();
    };
    const Case cases[] = {
        {"second finger",
         [] {
             Input::QueueTouch(1, TouchPhase::Began, {30, 40});
         },
         [] { return Input::TouchCount() == 2 && Input::GetTouch(1).phase == TouchPhase::Began; }},
        {"held finger moves",
         [] {
             Input::QueueTouch(0, TouchPhase::Moved, {12, 21});
         },
         []
         {
             const Touch& t = Input::GetTouch(0);
             return t.phase == TouchPhase::Moved && t.deltaPosition == Vector2{2, 1};
         }},
        {"held finger reported still, elsewhere",
         [] {
             Input::QueueTouch(0, TouchPhase::Stationary, {11, 20});
         },
         [] {
             return Input::GetTouch(0).position == Vector2{11, 20} && Input::GetTouch(0).deltaPosition.x == 1;
         }},
        {"held finger lifts",
         [] {
             Input::QueueTouch(0, TouchPhase::Ended, {10, 20});
         },
         [] { return Input::GetTouch(0).phase == TouchPhase::Ended; }},
        {"right button",
         [] {
             Input::QueueMouseButton(1, true, {50, 60});
         },
         [] {
             return Input::GetMouseButtonDown(1) && Input::MousePosition() == Vector2{50, 60};
         }},
        {"mouse moves",
         [] {
             Input::QueueMouseMove({70, 80});
         },
         [] {
             return Input::MousePosition() == Vector2{70, 80};
         }},
        {"wheel", [] { Input::QueueWheel(3); }, [] { return Input::MouseWheel() == 3; }},
        {"key tap", [] { Input::SetKey(KeyCode::Space, true), Input::SetKey(KeyCode::Space, false); },
         [] { return Input::GetKeyDown(KeyCode::Space) && Input::GetNav(NavAction::Accept); }},
        {"key repeat", [] { Input::RepeatKey(KeyCode::DownArrow); },
         [] { return Input::GetKeyPressed(KeyCode::DownArrow) && Input::GetNav(NavAction::Down); }},
        {"shift with a press", [] { Input::ShiftWithPress(); }, [] { return Input::ShiftHeld(); }},
        {"pad button", [] { Input::SetPadButton(PadButton::East, true); },
         [] { return Input::GetPadButtonDown(PadButton::East) && Input::GetNav(NavAction::Back); }},
        {"stick", [] { Input::SetPadAxis(PadAxis::LeftY, -0.8f); },
         [] { return Input::GetNav(NavAction::Down) && !Input::KeysAndPadIdle(); }},
        {"reset", [] { Input::Reset(); }, [] { return Input::TouchCount() == 0; }},
    };
    for (const Case& c : cases)
    {
        Input::Reset();
        Input::QueueTouch(0, TouchPhase::Began, {10, 20});
        scene.StepFrames(3);
        ASSERT_TRUE(Input::Settled()) << c.what;
        ASSERT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << c.what;
        c.feed();
        EXPECT_FALSE(Input::Settled()) << c.what << ": at once, within the frame";
        scene.StepFrame();
        EXPECT_TRUE(c.seen()) << c.what;
        // The frame after: what came is over, as on any frame.
        scene.StepFrame();
        EXPECT_FALSE(Input::GetMouseButtonDown(1) || Input::MouseWheel() != 0 ||
                     Input::GetKeyDown(KeyCode::Space) || Input::GetKeyPressed(KeyCode::DownArrow) ||
                     Input::ShiftHeld() || Input::GetPadButtonDown(PadButton::East))
            << c.what;
        for (const Touch& t : Input::Touches())
        {
            EXPECT_EQ(t.phase, TouchPhase::Stationary) << c.what;
            EXPECT_EQ(t.deltaPosition, Vector2{}) << c.what;
        }
    }
    Input::Reset();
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
