// The stage camera through the real main scene: the show-map pan, the arrow keys, the double-click
// zoom, the keep-inside rules on both screen classes and a tall stage, and who owns a click.

#include "camera/CameraManager.h"

#include "camera/CameraMoveManager.h"
#include "camera/CameraZoomManager.h"
#include "camera/InputCameraManager.h"
#include "data/GameEnums.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFocus.h"
#include "game/GameBoot.h"
#include "game/PlayerManager.h"
#include "launch/BallManager.h"
#include "launch/PlayerInputManager.h"
#include "launch/lBallStateManager.h"
#include "ui/PauseUI.h"
#include "ui/UIFindManager.h"
#include "world/ObjectfindManager.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{
struct ScreenSize
{
    int width;
    int height;
};

class CameraTest : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        Input::Reset();
        Screen::SetSize(1280, 720);
    }

    void Start(ScreenSize screen, int theme, int stage)
    {
        Screen::SetSize(screen.width, screen.height);
        Resources::SetRoot({});
        Debug::SetEcho(false);
        std::string error;
        ASSERT_NE(GameBoot::LoadMainScene(scene, error), nullptr) << error;
        ASSERT_TRUE(GameBoot::StartStage(theme, stage, error)) << error;
        ASSERT_NE(CameraManager::instance, nullptr);
        input = CameraManager::instance->m_lInputCameraManager;
        ASSERT_NE(input, nullptr);
        cam = Camera::Main();
    }

    // The pan and the zoom out to the whole map that ends it.
    void FinishPan()
    {
        for (int i = 0; i < 900 && (!input->PanFinished() || input->ZoomRunning()); ++i)
        {
            scene.StepFrame();
        }
        ASSERT_TRUE(input->PanFinished());
        ASSERT_FALSE(input->ZoomRunning());
    }

    void Touch(TouchPhase phase)
    {
        Input::QueueTouch(0, phase, {Screen::Width() * 0.6f, Screen::Height() * 0.5f});
        scene.StepFrame();
    }
    void Click()
    {
        Touch(TouchPhase::Began);
        Touch(TouchPhase::Ended);
    }

    float X() const { return cam->GetNode()->Position().x; }
    float Limit() const { return std::max(0.0f, CameraManager::instance->MapHalfWidth() - cam->HalfWidth()); }

    // The view's sides inside the map (centred when wider) and its bottom on the map's bottom.
    void ExpectOnMap(const char* when) const
    {
        const float m = CameraManager::instance->MapHalfWidth();
        const float h = cam->HalfWidth();
        if (h <= m)
        {
            EXPECT_GE(X() - h, -m - 1e-4f) << when;
            EXPECT_LE(X() + h, m + 1e-4f) << when;
        }
        else
        {
            EXPECT_FLOAT_EQ(X(), 0.0f) << when;
        }
        EXPECT_NEAR(cam->GetNode()->Position().y - cam->OrthographicSize(), -7.2f, 1e-4f) << when;
    }

    PlayerInputManager* Launch() const
    {
        return dynamic_cast<PlayerInputManager*>(PlayerManager::instacne->lPlayerInputManager());
    }

    Scene scene;
    InputCameraManager* input = nullptr;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, ThePanGoesRightComesBackAndEndsOnTheWholeMap)
{
    Start({1920, 1080}, 0, 0);
    // A close-up three quarters of the map high: on 1920 x 1080 the view is 19.2 wide.
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 5.4f);
    // The routine's first step ran with the stage start: the left end and one frame's move.
    EXPECT_NEAR(X(), -3.2f + 10.0f / 60.0f, 1e-4f);
    EXPECT_EQ(input->Mode(), CameraType::CameraShowmap);
    float furthest = X();
    int frames = 1;
    while (!input->PanFinished() && frames < 600)
    {
        scene.StepFrame();
        ++frames;
        furthest = std::max(furthest, X());
        ExpectOnMap("panning");
    }
    EXPECT_FLOAT_EQ(furthest, 3.2f);
    // 12.8 units out and back at 10 a second.
    EXPECT_NEAR(frames / 60.0f, 1.28f, 0.05f);
    EXPECT_FLOAT_EQ(X(), -3.2f);
    // Then out to the stage's own framing, on the map all the way, at 1 size unit a second.
    EXPECT_TRUE(input->ZoomRunning());
    int zoomFrames = 0;
    while (input->ZoomRunning() && zoomFrames < 600)
    {
        scene.StepFrame();
        ++zoomFrames;
        ExpectOnMap("zooming out");
    }
    EXPECT_NEAR(zoomFrames / 60.0f, 1.8f, 0.05f);
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 7.2f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // The next double click zooms in.
    EXPECT_EQ(input->Mode(), CameraType::CameraZoomIn);
}

TEST_F(CameraTest, OnAScreenAsWideAsTheMapThePanEndsOnItsFirstFrame)
{
    Start({2560, 1440}, 0, 0);
    cam->SetOrthographicSize(7.2f); // the framing already shows the whole map
    CameraManager::instance->m_lCameraZoomManager->OnInitCameraZoomSize();
    scene.StepFrame();
    scene.StepFrame();
    EXPECT_TRUE(input->PanFinished());
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

class CameraShapes : public CameraTest, public ::testing::WithParamInterface<ScreenSize>
{
};

TEST_P(CameraShapes, ArrowKeysScrollAtNineUnitsASecondAndStopAtTheMapsEdgesAtBothSizes)
{
    {
        Start(GetParam(), 0, 0);
        FinishPan();
        for (int size = 0; size < 2; ++size)
        {
            const float limit = Limit();
            // From the left end: the zoom in drifts towards where the double click was.
            Input::SetKey(KeyCode::LeftArrow, true);
            scene.StepFrames(240);
            Input::SetKey(KeyCode::LeftArrow, false);
            Input::SetKey(KeyCode::RightArrow, true);
            const float before = X();
            scene.StepFrames(6);
            if (limit > 1.0f)
            {
                EXPECT_NEAR(X() - before, 9.0f * 6.0f / 60.0f, 1e-3f);
            }
            scene.StepFrames(240);
            EXPECT_NEAR(X(), limit, 1e-4f);
            ExpectOnMap("right end");
            Input::SetKey(KeyCode::RightArrow, false);
            Input::SetKey(KeyCode::LeftArrow, true);
            scene.StepFrames(240);
            EXPECT_NEAR(X(), -limit, 1e-4f);
            ExpectOnMap("left end");
            Input::SetKey(KeyCode::LeftArrow, false);
            // From the whole map the pan ends on, zoom in and do it again.
            EXPECT_FLOAT_EQ(cam->OrthographicSize(), size == 0 ? 7.2f : 5.4f);
            Click();
            Touch(TouchPhase::Began);
            Touch(TouchPhase::Ended);
            scene.StepFrames(240);
            EXPECT_FALSE(input->ZoomRunning());
        }
    }
}

TEST_F(CameraTest, APressDuringThePanShowsTheWholeMapAndStillAims)
{
    Start({1920, 1080}, 0, 0);
    scene.StepFrames(20);
    ASSERT_FALSE(input->PanFinished());
    PlayerInputManager* launch = Launch();
    ASSERT_TRUE(launch->IsReadingInput());
    const Vector2 p{Screen::Width() * 0.6f, Screen::Height() * 0.5f};
    Input::QueueTouch(0, TouchPhase::Began, p);
    scene.StepFrame();
    // The stage's own framing, as the launch input reads the press.
    EXPECT_TRUE(input->PanFinished());
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 7.2f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(cam->GetNode()->Position().y, 0.0f);
    // Half the screen's height up is 90 degrees more: the drag is read in the whole map's units.
    Input::QueueTouch(0, TouchPhase::Moved, {p.x, p.y - Screen::Height() * 0.25f});
    scene.StepFrame();
    EXPECT_NEAR(launch->fAngle(), 0.0f, 1e-3f);
    scene.StepFrames(20);
    Input::QueueTouch(0, TouchPhase::Ended, {p.x, p.y - Screen::Height() * 0.25f});
    scene.StepFrame();
    EXPECT_EQ(launch->Phase(), InputType::PowerInput);
    EXPECT_FALSE(input->ZoomRunning());
}

// The 16:9 class and the wide class.
INSTANTIATE_TEST_SUITE_P(BothClasses, CameraShapes,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{2960, 1440}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(CameraTest, ADoubleClickWithinHalfASecondZoomsTwoClicksSixTenthsApartDoNot)
{
    Start({1920, 1080}, 0, 0);
    FinishPan();
    Click();
    scene.StepFrames(34); // the second press 0.6 s after the first
    Touch(TouchPhase::Began);
    EXPECT_FALSE(input->ZoomRunning());
    Touch(TouchPhase::Ended);
    scene.StepFrames(40);

    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 7.2f);

    Click();
    scene.StepFrames(22); // 0.4 s
    Touch(TouchPhase::Began);
    EXPECT_TRUE(input->ZoomRunning());
    // While the zoom runs, arrow keys do nothing: the view only shrinks, towards the double click.
    Input::SetKey(KeyCode::RightArrow, true);
    Touch(TouchPhase::Ended);
    scene.StepFrames(10);
    Input::SetKey(KeyCode::RightArrow, false);
    EXPECT_LT(cam->OrthographicSize(), 7.2f);
    ExpectOnMap("zooming in");
    scene.StepFrames(120);
    EXPECT_FALSE(input->ZoomRunning());
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 5.4f);
    ExpectOnMap("zoomed in");

    // The next double click zooms back out, its left edge held on the map's.
    Input::SetKey(KeyCode::LeftArrow, true);
    scene.StepFrames(240);
    Input::SetKey(KeyCode::LeftArrow, false);
    Click();
    Touch(TouchPhase::Began);
    Touch(TouchPhase::Ended);
    scene.StepFrames(10);
    EXPECT_NEAR(X(), -Limit(), 1e-4f);
    scene.StepFrames(130);
    EXPECT_FALSE(input->ZoomRunning());
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 7.2f);
    ExpectOnMap("zoomed back out");
}

// Left and right scroll from the pad too (d-pad, right stick); while a button has the keyboard focus
// the arrows are the focus's and the view holds.
TEST_F(CameraTest, ThePadScrollsAndTheArrowsHoldWhileAButtonHasTheFocus)
{
    Start({1920, 1080}, 0, 0);
    FinishPan();
    Click();
    scene.StepFrames(22);
    Touch(TouchPhase::Began);
    Touch(TouchPhase::Ended);
    scene.StepFrames(140); // zoomed in: there is room to scroll
    ASSERT_FLOAT_EQ(cam->OrthographicSize(), 5.4f);

    const float start = X();
    Input::SetPadButton(PadButton::DPadLeft, true);
    scene.StepFrames(20);
    Input::SetPadButton(PadButton::DPadLeft, false);
    const float left = X();
    EXPECT_LT(left, start - 1.0f);
    Input::SetPadAxis(PadAxis::RightX, 1.0f);
    scene.StepFrames(20);
    Input::SetPadAxis(PadAxis::RightX, 0.0f);
    EXPECT_GT(X(), left + 1.0f);

    const float held = X();
    auto* pause = UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, "PauseButton");
    ASSERT_NE(pause, nullptr);
    UIFocus::SetFocus(pause->GetNode()->GetComponent<UIButton>());
    ASSERT_TRUE(UIFocus::Active());
    Input::SetKey(KeyCode::LeftArrow, true);
    scene.StepFrame();
    Input::SetKey(KeyCode::LeftArrow, false);
    scene.StepFrames(10);
    EXPECT_EQ(X(), held);
    EXPECT_TRUE(UIFocus::Active()); // held by the focus, not for want of room
}

TEST_F(CameraTest, OnATallStageTheViewStaysOnTheMap)
{
    Start({1920, 1080}, 0, 14);
    EXPECT_NEAR(CameraManager::instance->MapHalfWidth(), 19.2f, 1e-4f);
    EXPECT_NEAR(cam->OrthographicSize(), 8.1f, 1e-4f);
    for (int i = 0; i < 600 && (!input->PanFinished() || input->ZoomRunning()); ++i)
    {
        scene.StepFrame();
        ExpectOnMap("panning and zooming out");
    }
    ASSERT_TRUE(input->PanFinished());
    ASSERT_FALSE(input->ZoomRunning());
    // Out to the stage's own framing: the whole tall map.
    EXPECT_NEAR(cam->OrthographicSize(), 10.8f, 1e-4f);
    EXPECT_NEAR(cam->GetNode()->Position().y, 3.6f, 1e-4f);
    Click();
    Touch(TouchPhase::Began);
    Touch(TouchPhase::Ended);
    for (int i = 0; i < 300 && input->ZoomRunning(); ++i)
    {
        scene.StepFrame();
        ExpectOnMap("zooming in");
    }
    EXPECT_NEAR(cam->OrthographicSize(), 8.1f, 1e-4f);
    Input::SetKey(KeyCode::RightArrow, true);
    scene.StepFrames(240);
    ExpectOnMap("scrolled right");
    EXPECT_NEAR(X(), Limit(), 1e-4f);
    Input::SetKey(KeyCode::RightArrow, false);
}

TEST_F(CameraTest, ADoubleClickZoomsWithoutAimingOrShootingAndASingleClickStillAims)
{
    Start({1920, 1080}, 0, 0);
    FinishPan();
    PlayerInputManager* launch = Launch();
    ASSERT_NE(launch, nullptr);
    ASSERT_TRUE(launch->IsReadingInput());
    ASSERT_EQ(launch->Phase(), InputType::AngleInput);

    // Both clicks of a double click, in the angle phase and then in the power phase.
    for (InputType phase : {InputType::AngleInput, InputType::PowerInput})
    {
        if (phase == InputType::PowerInput)
        {
            Click(); // a lone click confirms the angle, once the double-click window has passed
            EXPECT_EQ(launch->Phase(), InputType::AngleInput);
            scene.StepFrames(30);
            ASSERT_EQ(launch->Phase(), InputType::PowerInput);
            scene.StepFrames(200); // let any zoom end
        }
        Click();
        Touch(TouchPhase::Began);
        EXPECT_TRUE(input->ZoomRunning());
        Touch(TouchPhase::Ended);
        scene.StepFrames(200);
        EXPECT_EQ(launch->Phase(), phase);
        EXPECT_TRUE(launch->IsReadingInput());
        EXPECT_FLOAT_EQ(launch->fAngle(), 45.0f);
    }
    auto* balls = ObjectfindManager::instance->OnGetBallObjects();
    ASSERT_FALSE(balls->empty());
    auto* ball = dynamic_cast<BallManager*>((*balls)[0].Get());
    EXPECT_NE(ball->BallStateManager()->ballState(), BallState::BallFlying);

    // A drag is never a click: pull back and the ball goes.
    const Vector2 p{Screen::Width() * 0.6f, Screen::Height() * 0.5f};
    Input::QueueTouch(0, TouchPhase::Began, p);
    scene.StepFrame();
    Input::QueueTouch(0, TouchPhase::Moved, {p.x - 200.0f, p.y});
    scene.StepFrame();
    Input::QueueTouch(0, TouchPhase::Ended, {p.x - 200.0f, p.y});
    scene.StepFrame();
    EXPECT_FALSE(input->ZoomRunning());
    EXPECT_FALSE(launch->IsReadingInput());
    EXPECT_EQ(ball->BallStateManager()->ballState(), BallState::BallFlying);
}
} // namespace
namespace
{
TEST_F(CameraTest, ADoubleClickBesideAnOpenWindowsButtonsDoesNotZoomTheStageBehindIt)
{
    Start({1920, 1080}, 0, 0);
    FinishPan();
    PauseUI* pause = nullptr;
    for (size_t i = 0; i < scene.RootCount() && pause == nullptr; ++i)
    {
        pause = scene.Root(i)->GetComponentInChildren<PauseUI>(true);
    }
    ASSERT_NE(pause, nullptr);
    pause->OnTimePause();
    scene.StepFrames(3);
    // A corner of the screen that no part of the window takes.
    const Vector2 corner{40.0f, 40.0f};
    ASSERT_EQ(UIEventSystem::HitTest(corner), nullptr);
    for (int i = 0; i < 2; ++i)
    {
        Input::QueueTouch(0, TouchPhase::Began, corner);
        scene.StepFrame();
        Input::QueueTouch(0, TouchPhase::Ended, corner);
        scene.StepFrame();
    }
    scene.StepFrames(120);
    EXPECT_FALSE(input->ZoomRunning());
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 7.2f);
}
} // namespace
