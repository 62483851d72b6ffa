// The window's events become one input path: made-up duplicates are dropped, focus loss pauses.

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/sdl/SdlApp.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
void PushButton(Uint32 type, Uint32 which, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushFinger(Uint32 type, SDL_TouchID device, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

TEST(EventPump, OneInputPathAndFocusLossPausesWithoutLaunching)
{
    Scene scene;
    SdlApp app;
    AppOptions options;
    options.width = 400;
    options.height = 200;
    options.offscreen = true;
    ASSERT_TRUE(app.Open(options));
    scene.SetHooks(&app);

    // A real mouse press counts once; the mouse events SDL makes up from a touch do not.
    PushButton(SDL_MOUSEBUTTONDOWN, 0, 100, 50);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 300, 150);
    scene.StepFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 150})); // bottom-left origin
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // Touches SDL makes up from the mouse are dropped; a real finger is a touch of its own.
    PushFinger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0.5f, 0.5f);
    scene.StepFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    scene.StepFrame();
    EXPECT_EQ(Input::TouchCount(), 2);

    // Losing focus cancels the presses (never an "ended" that would launch) and stops time; keys
    // and pad buttons held are let go, since their releases go to another window.
    Input::SetKey(KeyCode::LeftArrow, true);
    Input::SetPadButton(PadButton::South, true);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    scene.StepFrame();
    EXPECT_TRUE(app.Paused());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    for (const Touch& t : Input::Touches())
    {
        EXPECT_EQ(t.phase, TouchPhase::Canceled);
    }
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetPadButton(PadButton::South));
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    scene.StepFrame();
    EXPECT_FALSE(app.Paused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    scene.SetHooks(nullptr);
}
} // namespace

namespace
{
// A pad plugged in while the game runs is taken at once, its buttons come through the game
// controller events, and pulling it out lets go of what it held. SDL's virtual pad stands in.
TEST(EventPump, AControllerPluggedInIsTakenAndOneUnpluggedLetsGo)
{
    Scene scene;
    SdlApp app;
    AppOptions options;
    options.width = 400;
    options.height = 200;
    options.offscreen = true;
    // The hidden test window never has the focus, and SDL drops pad input without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_TRUE(app.Open(options));
    scene.SetHooks(&app);
    scene.StepFrame();
    EXPECT_FALSE(Input::PadConnected());

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    scene.StepFrames(2);
    EXPECT_TRUE(Input::PadConnected());
    EXPECT_EQ(Input::ConnectedPadStyle(), PadStyle::Letters);

    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767); // pushed up
    scene.StepFrames(2);
    EXPECT_TRUE(Input::GetPadButton(PadButton::South));
    EXPECT_NEAR(Input::GetPadAxis(PadAxis::LeftY), 1.0f, 1e-3f);
    EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad);

    SDL_JoystickDetachVirtual(index);
    scene.StepFrames(2);
    EXPECT_FALSE(Input::PadConnected());
    EXPECT_FALSE(Input::GetPadButton(PadButton::South));
    EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftY), 0.0f);
    scene.SetHooks(nullptr);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
}
} // namespace
