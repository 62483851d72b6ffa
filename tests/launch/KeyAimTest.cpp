// Aiming with keys, the wheel and a game controller on the real main scene and stage 0-0, and the
// ways a shot is cancelled. The window's SDL events go through the same SdlApp the game opens.

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/MainSceneFixture.h"
#include "game/PlayerManager.h"
#include "launch/BallManager.h"
#include "launch/BallStateManager.h"
#include "launch/PlayerInputManager.h"
#include "ui/AimReadoutUI.h"
#include "ui/AngleArrowUI.h"
#include "ui/CanvasPlacement.h"
#include "ui/ControlsHintUI.h"
#include "ui/PowerArrowUI.h"
#include "ui/UIFindManager.h"
#include "ui/UIManager.h"
#include "world/ObjectfindManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
class KeyAimTest : public MainSceneFixture
{
  protected:
    void SetUp() override
    {
        MainSceneFixture::SetUp();
        input = dynamic_cast<PlayerInputManager*>(PlayerManager::instacne->lPlayerInputManager());
        ASSERT_NE(input, nullptr);
        scene.StepFrames(20); // past the 0.3 s guard
        ASSERT_TRUE(input->IsReadingInput());
    }

    // Shift+key presses come in both ways a window delivers them: held over a frame, and so fast
    // that Shift is down and up again between two frames.
    void Key(KeyCode key, int times = 1, bool shift = false)
    {
        for (int i = 0; i < times; ++i)
        {
            const bool quick = i % 2 == 1;
            Input::SetKey(KeyCode::Shift, shift);
            Input::SetKey(key, true);
            if (quick)
            {
                Input::SetKey(key, false);
                Input::SetKey(KeyCode::Shift, false);
            }
            scene.StepFrame();
            Input::SetKey(key, false);
            Input::SetKey(KeyCode::Shift, false);
            scene.StepFrame();
        }
    }

    float Power() const
    {
        auto* bar = dynamic_cast<PowerArrowUI*>(
            UIFindManager::instance->OnFindUIObject(UIType::BallUIType, "PowerArrow"));
        return bar != nullptr ? bar->fBarStrenght() : -1.0f;
    }

    BallManager* FirstBall() const
    {
        auto* balls = ObjectfindManager::instance->OnGetBallObjects();
        return balls->empty() ? nullptr : dynamic_cast<BallManager*>((*balls)[0].Get());
    }

    size_t Balls() const { return ObjectfindManager::instance->OnGetBallObjects()->size(); }

    bool Flying() const
    {
        return FirstBall() != nullptr &&
               FirstBall()->BallStateManager()->ballState() == BallState::BallFlying;
    }

    UIManager* PauseWindow() const
    {
        return UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, "PauseWindow");
    }

    PlayerInputManager* input = nullptr;
};

TEST_F(KeyAimTest, FineKeysAndTheWheelStepTheAngleAndThePowerAndTheReadoutFollows)
{
    struct Step
    {
        KeyCode key; // Count: a wheel notch up
        bool shift;
        int times;
        float angle;
        float power; // < 0: still the angle phase
    };
    const Step steps[] = {
        {KeyCode::UpArrow, false, 3, 46.5f, -1},    {KeyCode::DownArrow, false, 1, 46.0f, -1},
        {KeyCode::UpArrow, true, 2, 56.0f, -1},     {KeyCode::Count, false, 2, 57.0f, -1},
        {KeyCode::UpArrow, true, 10, 90.0f, -1},    {KeyCode::DownArrow, true, 4, 70.0f, -1},
        {KeyCode::Return, false, 1, 70.0f, 0.5f}, // the power starts where the last shot left it
        {KeyCode::UpArrow, false, 3, 70.0f, 0.53f}, {KeyCode::DownArrow, true, 1, 70.0f, 0.43f},
        {KeyCode::Count, false, 1, 70.0f, 0.44f},   {KeyCode::UpArrow, true, 9, 70.0f, 1.0f},
    };
    for (const Step& s : steps)
    {
        if (s.key == KeyCode::Count)
        {
            for (int i = 0; i < s.times; ++i)
            {
                Input::QueueWheel(1);
                scene.StepFrame();
            }
        }
        else
        {
            Key(s.key, s.times, s.shift);
        }
        EXPECT_NEAR(input->fAngle(), s.angle, 1e-4f);
        EXPECT_EQ(input->Phase(), s.power < 0 ? InputType::AngleInput : InputType::PowerInput);
        if (s.power >= 0)
        {
            EXPECT_NEAR(Power(), s.power, 1e-4f);
        }
    }
    EXPECT_EQ(AimReadoutUI::ReadoutText(input->fAngle(), Power()), "70.0° · 100 %");
    EXPECT_EQ(AimReadoutUI::ReadoutText(37.25f, -1.0f), "37.3°");
    auto* readout = UIFindManager::instance->OnFindUIObject(UIType::BallUIType, "AimReadout");
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(readout->GetNode()->ActiveInHierarchy());

    Key(KeyCode::Space); // shoots
    EXPECT_TRUE(Flying());
    EXPECT_FALSE(readout->GetNode()->ActiveInHierarchy()); // only while aiming
}

// The power bar stands on the arrow's tip by the launcher, however soon the power phase begins: a
// keyboard player's Enter comes before the stage's opening zoom has ended, and the bar follows the
// tip through the zoom instead of staying on a world point that is then out in the open.
TEST_F(KeyAimTest, ThePowerBarStaysOnTheArrowsTipThroughTheOpeningZoom)
{
    auto* arrow = dynamic_cast<AngleArrowUI*>(
        UIFindManager::instance->OnFindUIObject(UIType::BallUIType, "AngleArrow"));
    auto* bar = dynamic_cast<PowerArrowUI*>(
        UIFindManager::instance->OnFindUIObject(UIType::BallUIType, "PowerArrow"));
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(bar, nullptr);
    const float zoomAtEnter = Camera::Main()->OrthographicSize();
    Key(KeyCode::Return);
    ASSERT_EQ(input->Phase(), InputType::PowerInput);
    UIRect& rect = *bar->GetNode()->GetComponent<UIRect>();
    for (int frame = 0; frame < 240; frame += 20)
    {
        scene.StepFrames(20);
        const Vector2 tip = CanvasPlacement::WorldToCanvas(rect, arrow->TipWorldPosition()).value();
        const Vector2 at = CanvasPlacement::PivotOf(rect);
        EXPECT_NEAR(at.x, tip.x, 1.0f) << "frame " << frame;
        EXPECT_NEAR(at.y, tip.y, 1.0f) << "frame " << frame;
    }
    ASSERT_NE(Camera::Main()->OrthographicSize(), zoomAtEnter) << "the camera was meant to zoom meanwhile";
    EXPECT_EQ(input->Phase(), InputType::PowerInput);
}

TEST_F(KeyAimTest, EscapeCancelsTheShotBeingAimedAndOnlyThenPauses)
{
    const size_t balls = Balls();
    Key(KeyCode::UpArrow, 4);
    Key(KeyCode::Return);
    ASSERT_EQ(input->Phase(), InputType::PowerInput);
    Key(KeyCode::Escape);
    EXPECT_EQ(input->Phase(), InputType::AngleInput);
    EXPECT_NEAR(input->fAngle(), 47.0f, 1e-4f); // the aim stays
    EXPECT_EQ(Balls(), balls);
    EXPECT_FALSE(Flying());
    EXPECT_FALSE(PauseWindow()->IsShown());
    EXPECT_GT(Time::TimeScale(), 0.0f);

    // With nothing to cancel Escape pauses, and again closes the pause window.
    Key(KeyCode::Escape);
    EXPECT_TRUE(PauseWindow()->IsShown());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Key(KeyCode::Escape);
    EXPECT_FALSE(PauseWindow()->IsShown());

    // A drag being made is cancelled too, back to the angle it had.
    scene.StepFrames(20);
    Input::QueueTouch(0, TouchPhase::Began, {800, 360});
    scene.StepFrame();
    Input::QueueTouch(0, TouchPhase::Moved, {800, 560});
    scene.StepFrame();
    EXPECT_GT(input->fAngle(), 50.0f);
    Key(KeyCode::Escape);
    EXPECT_NEAR(input->fAngle(), 47.0f, 1e-4f);
    Input::QueueTouch(0, TouchPhase::Ended, {800, 560});
    scene.StepFrames(40);
    EXPECT_EQ(input->Phase(), InputType::AngleInput); // its release confirmed nothing
    EXPECT_FALSE(PauseWindow()->IsShown());
}

TEST_F(KeyAimTest, ADragBackToThePressPointCancelsButATapStillDrops)
{
    const size_t balls = Balls();
    Key(KeyCode::Return);
    ASSERT_EQ(input->Phase(), InputType::PowerInput);
    // Out about a unit and a half and back to within a few pixels of the press.
    for (Vector2 p :
         {Vector2{700, 360}, Vector2{600, 300}, Vector2{520, 260}, Vector2{650, 330}, Vector2{698, 361}})
    {
        Input::QueueTouch(0, p == Vector2{700, 360} ? TouchPhase::Began : TouchPhase::Moved, p);
        scene.StepFrame();
    }
    Input::QueueTouch(0, TouchPhase::Ended, {698, 361});
    scene.StepFrames(40); // past the double-click wait
    EXPECT_EQ(input->Phase(), InputType::AngleInput);
    EXPECT_TRUE(input->IsReadingInput());
    EXPECT_EQ(Balls(), balls);
    EXPECT_FALSE(Flying());
}

// The hint row under the stage names the keys of the device in use, and stays out of a pointer
// player's way.
TEST_F(KeyAimTest, TheControlHintsFollowTheDeviceAndThePhase)
{
    ControlsHintUI* hint = nullptr;
    for (size_t i = 0; i < scene.RootCount() && hint == nullptr; ++i)
    {
        hint = scene.Root(i)->GetComponentInChildren<ControlsHintUI>();
    }
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->m_Icons.size(), 3u);
    scene.StepFrame();
    EXPECT_FALSE(hint->m_Row->ActiveSelf()); // nobody has touched a key yet

    Key(KeyCode::UpArrow);
    EXPECT_TRUE(hint->m_Row->ActiveSelf());
    EXPECT_EQ(hint->m_KeyLabels[1]->Text(), "Enter");
    EXPECT_EQ(hint->m_Captions[1]->Text(), "Confirm");
    EXPECT_EQ(hint->m_Captions[2]->Text(), "Pause");
    Key(KeyCode::Return);
    EXPECT_EQ(hint->m_Captions[1]->Text(), "Shoot");
    EXPECT_EQ(hint->m_Captions[2]->Text(), "Cancel");

    struct PadCase
    {
        PadStyle style;
        const char* accept;
    };
    for (const PadCase& c : {PadCase{PadStyle::Letters, "Sprites/UI/Glyph/PadSouthLetter"},
                             PadCase{PadStyle::Shapes, "Sprites/UI/Glyph/PadSouthShape"}})
    {
        Input::SetPadConnected(true, c.style);
        Input::SetPadButton(PadButton::DPadUp, true);
        scene.StepFrame();
        Input::SetPadButton(PadButton::DPadUp, false);
        scene.StepFrame();
        EXPECT_EQ(hint->m_Icons[0]->Sprite(), "Sprites/UI/Glyph/PadDpad");
        EXPECT_EQ(hint->m_Icons[1]->Sprite(), c.accept);
        EXPECT_EQ(hint->m_KeyLabels[1]->Text(), "");
    }
    Input::SetPadConnected(false);

    Key(KeyCode::Escape); // cancels the power phase
    EXPECT_TRUE(hint->m_Row->ActiveSelf());
    Key(KeyCode::Escape); // pauses: the window covers the stage, and the hints go
    EXPECT_FALSE(hint->m_Row->ActiveSelf());
    Key(KeyCode::Escape);
    scene.StepFrames(20);
    EXPECT_TRUE(hint->m_Row->ActiveSelf());
    Key(KeyCode::Return);
    Key(KeyCode::Space); // shot: nothing to aim, nothing to hint
    EXPECT_FALSE(hint->m_Row->ActiveSelf());
}

// The focus that walked the pause window does not stay on the stage's buttons when the window
// closes: the keys go back to aiming at once.
TEST_F(KeyAimTest, AfterThePauseWindowTheKeysAimAgain)
{
    Key(KeyCode::Escape);
    ASSERT_TRUE(PauseWindow()->IsShown());
    scene.StepFrames(static_cast<int>(UIFocus::kAutoFocusFrames) + 2);
    ASSERT_TRUE(UIFocus::Active());
    Key(KeyCode::RightArrow);
    Key(KeyCode::Escape);
    ASSERT_FALSE(PauseWindow()->IsShown());
    scene.StepFrames(static_cast<int>(UIFocus::kAutoFocusFrames) + 20);
    EXPECT_FALSE(UIFocus::Active());
    Key(KeyCode::Return);
    Key(KeyCode::Return);
    EXPECT_TRUE(Flying());
}

// A game controller, as SDL reports it to the window.
class PadAimTest : public KeyAimTest
{
  protected:
    void SetUp() override
    {
        KeyAimTest::SetUp();
        AppOptions options;
        options.width = 1280;
        options.height = 720;
        options.offscreen = true;
        options.audio = false;
        ASSERT_TRUE(app.Open(options));
        scene.SetHooks(&app);
    }
    void TearDown() override
    {
        scene.SetHooks(nullptr);
        app.Close();
    }

    void Button(SDL_GameControllerButton b, int holdFrames = 1)
    {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(b);
        e.cbutton.state = SDL_PRESSED;
        SDL_PushEvent(&e);
        scene.StepFrames(holdFrames);
        e.type = SDL_CONTROLLERBUTTONUP;
        e.cbutton.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        scene.StepFrame();
    }

    void Axis(SDL_GameControllerAxis a, Sint16 value)
    {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = value;
        SDL_PushEvent(&e);
    }

    SdlApp app;
};

TEST_F(PadAimTest, TheDpadStepsTheStickTurnsAShootsBCancelsAndTheMenusWalk)
{
    Button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    Button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_NEAR(input->fAngle(), 46.0f, 1e-4f);
    // Held, the d-pad repeats: once at the press, then every few frames.
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, Input::kNavRepeatAfter + 2 * Input::kNavRepeatEvery);
    EXPECT_NEAR(input->fAngle(), 46.0f - 3 * PlayerInputManager::kAngleStep, 1e-4f);

    // The stick turns at a rate: up raises the aim, the dead zone holds it still.
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
    scene.StepFrames(30);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -5000);
    scene.StepFrame();
    const float raised = input->fAngle();
    EXPECT_NEAR(raised, 44.5f + PlayerInputManager::kStickAngleRate * 0.5f, 1.5f);
    scene.StepFrames(10);
    EXPECT_EQ(input->fAngle(), raised);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);

    // A confirms the angle; the right trigger adds power, B cancels, A A shoots.
    const size_t balls = Balls();
    Button(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(input->Phase(), InputType::PowerInput);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    scene.StepFrames(15);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    scene.StepFrame();
    EXPECT_NEAR(Power(), 0.5f + PlayerInputManager::kStickPowerRate * 0.25f, 0.03f);
    Button(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(input->Phase(), InputType::AngleInput);
    EXPECT_EQ(Balls(), balls);
    EXPECT_FALSE(Flying());
    Button(SDL_CONTROLLER_BUTTON_A);
    Button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Flying());

    // Start pauses; the window's buttons take the focus and the d-pad walks them; A presses.
    scene.StepFrames(5);
    Button(SDL_CONTROLLER_BUTTON_START);
    UIManager* pause = UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, "PauseWindow");
    ASSERT_TRUE(pause->IsShown());
    scene.StepFrames(static_cast<int>(UIFocus::kAutoFocusFrames) + 2);
    ASSERT_NE(UIFocus::Focused(), nullptr);
    const std::vector<UIButton*> buttons = UIFocus::Navigable();
    ASSERT_GE(buttons.size(), 2u);
    for (UIButton* b : buttons)
    {
        EXPECT_TRUE(b->GetNode()->IsChildOf(pause->GetNode())) << b->GetNode()->Name();
    }
    UIButton* first = UIFocus::Focused();
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_NE(UIFocus::Focused(), first);
    // B closes the window as its continue button does.
    Button(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(pause->IsShown());
}
} // namespace
