/*
 * Turns touches, keys, the wheel and a gamepad into an angle and a power, then pushes the first
 * ball in the player's list. BallInput calls OnTwoBallInput each frame while no window blocks it,
 * and m_InputType decides whether a confirmation fixes the angle or fires. OnPushBall ends the
 * reading; when the ball's flight is over, OnNextBallReady removes it and goes on to the next
 * ball, the puzzle balls or the judgement. m_fAngle is the angle on show, m_fDefalutAngle the one
 * a drag starts from and a cancel returns to. The UI parts are looked up at each use and may be
 * absent.
 */
#include "launch/PlayerInputManager.h"

#include "camera/CameraManager.h"
#include "camera/InputCameraManager.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/UIFocus.h"
#include "launch/BallManager.h"
#include "launch/ConnonManager.h"
#include "launch/PuzzleBallObject.h"
#include "launch/lBallMoveManager.h"
#include "launch/lBallStateManager.h"
#include "launch/lLaunchUI.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lGameProcessData.h"
#include "world/lPlayerBallManager.h"
#include "world/lPlayerInventoryManager.h"
#include "world/lPlayerManager.h"
#include "world/lSuccessManager.h"

#include <algorithm>
#include <cmath>

TS_REGISTER(PlayerInputManager, Behaviour,
            [](TypeBuilder<PlayerInputManager>& t)
            {
                // OnRenewInput is started later by this name through Invoke, so the two strings
                // have to stay the same.
                t.Field("fPowerDistance", &PlayerInputManager::fPowerDistance)
                    .Operation("OnRenewInput", &PlayerInputManager::OnRenewInput)
                    .Operation("OnInputKey", &PlayerInputManager::OnInputKey)
                    .Operation("OnGameQuit", &PlayerInputManager::OnGameQuit);
            })

namespace
{
constexpr const char* kInputRoutine = "BallInput";

void SetShown(lLaunchUIPart* ui, bool shown)
{
    if (ui != nullptr)
    {
        ui->gameobject()->SetActive(shown);
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Arithmetic

float PlayerInputManager::AngleFromDrag(float pressY, float pointerY, float dragLength, float confirmedAngle)
{
    // A drag over the full dragLength is worth 90 degrees, added to the confirmed angle. With a
    // length of 10 and 45 confirmed, 2 units up give 18 + 45 = 63, and 6 units up give 99, which
    // is cut to 90. The length must not be zero.
    float angle = (pointerY - pressY) * 90.0f / dragLength + confirmedAngle;
    if (angle <= 0.0f)
    {
        angle = 0.0f;
    }
    if (angle >= 90.0f)
    {
        angle = 90.0f;
    }
    return angle;
}

float PlayerInputManager::PowerFromDrag(Vector2 press, Vector2 pointer, float powerDistance)
{
    // Power grows with the square of the distance, in any direction: with a powerDistance of 4, a
    // drag of 2 gives 4 / 16 = 0.25 and a drag of 4 or more gives 1. The distance must not be
    // zero.
    const float d2 = (pointer - press).SqrMagnitude();
    return std::min(d2 / (powerDistance * powerDistance), 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Lookups

lAngleArrowUI* PlayerInputManager::AngleArrow()
{
    return StageContext::Current().AngleArrow();
}

lPowerArrowUI* PlayerInputManager::PowerArrow()
{
    return StageContext::Current().PowerArrow();
}

lTouchBallStrenth* PlayerInputManager::TouchCenter()
{
    return StageContext::Current().TouchCenter();
}

lAimReadoutUI* PlayerInputManager::Readout()
{
    return StageContext::Current().AimReadout();
}

lBallCountUI* PlayerInputManager::BallCount()
{
    return StageContext::Current().BallCount();
}

ConnonManager* PlayerInputManager::FirstCannon() const
{
    auto* balls = StageContext::Player() != nullptr ? StageContext::Player()->lPlayerBallManager() : nullptr;
    // The player's list comes first; the registry's own list serves while the player has none.
    auto* list = balls != nullptr && balls->CannonList() != nullptr
                     ? balls->CannonList()
                     : (StageContext::Registry() != nullptr ? StageContext::Registry()->OnGetCannonObjects()
                                                            : nullptr);
    if (list == nullptr || list->empty())
    {
        return nullptr;
    }
    // Null when the first entry is gone or is another kind of object, so callers test the result.
    return dynamic_cast<ConnonManager*>((*list)[0].Get());
}

BallManager* PlayerInputManager::FirstBall() const
{
    auto* balls = StageContext::Player() != nullptr ? StageContext::Player()->lPlayerBallManager() : nullptr;
    auto* list = balls != nullptr ? balls->BallList() : nullptr;
    if (list == nullptr || list->empty())
    {
        return nullptr;
    }
    // The front of the list is the ball whose turn it is. OnPushBall launches it and
    // OnNextBallReady removes it, so nothing may be put in front of it during its flight.
    return dynamic_cast<BallManager*>((*list)[0].Get());
}

Vector2 PlayerInputManager::PointerWorld() const
{
    // A touch wins over the mouse. Without a main camera the screen position is returned as it is,
    // not in world units.
    const Vector2 screen = Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition();
    Camera* cam = Camera::Main();
    return cam != nullptr ? cam->ScreenToWorldPoint(screen) : screen;
}

bool PlayerInputManager::IsReadingInput() const
{
    return IsRoutineRunning(kInputRoutine);
}

// ---------------------------------------------------------------------------------------------
// Stage start and the input routine

void PlayerInputManager::Start()
{
    if (StageContext::ProcessData() != nullptr)
    {
        StageContext::ProcessData()->GameQuit().Add(this, &PlayerInputManager::OnGameQuit);
    }
}

void PlayerInputManager::Update()
{
    // While a stage is played with no window over it, the arrows and Accept are the launcher's,
    // also between balls, so the keyboard focus does not wander onto the buttons meanwhile.
    if (m_bGameQuit)
    {
        return;
    }
    // A missing gate counts as open, here as in BallInput and AimPhase.
    if (const auto* gate = StageContext::TouchGate(); gate == nullptr || gate->OnPlayerIsEnalbeTouchInput())
    {
        UIFocus::ClaimKeys();
    }
}

void PlayerInputManager::OnStartInputBall()
{
    m_bGameQuit = false;
    m_bReleaseHeld = false;
    if (StageContext::Camera() != nullptr)
    {
        StageContext::Camera()->OnInputUpdate();
    }
    // Ends a reading left over from before the restart; the new one begins in OnRenewInput, after
    // the delay.
    StopAllRoutines();
    OnInitVariable();
    auto* balls = StageContext::Player() != nullptr ? StageContext::Player()->lPlayerBallManager() : nullptr;
    if (balls != nullptr && balls->BallList() != nullptr && !balls->BallList()->empty())
    {
        OnInitUI();
        Invoke("OnRenewInput", kRenewDelaySeconds);
    }
    // The item drawer's counts for the stage being started.
    if (StageContext::Player() != nullptr && StageContext::Player()->lPlayerInventoryManager() != nullptr)
    {
        StageContext::Player()->lPlayerInventoryManager()->OnBuffTextRenew();
    }
}

void PlayerInputManager::OnInitVariable()
{
    // The release guard measures from here, so each new ball gets its own 0.3 s. The timer is not
    // reset between angle and power.
    m_fClickTimer = 0.0f;
    m_InputType = InputType::AngleInput;
    // Lets OnInputKey start the reading itself during the delay; OnRenewInput stops that routine
    // and starts a fresh one.
    m_bEnableStartRoutine = true;
    m_bEnableInput = true;
    SetShown(TouchCenter(), false);
}

void PlayerInputManager::OnInitUI()
{
    auto* arrow = AngleArrow();
    ConnonManager* cannon = FirstCannon();
    if (arrow != nullptr)
    {
        if (cannon != nullptr && cannon->RotAxis() != nullptr)
        {
            arrow->SetWorldPosition(cannon->RotAxis()->Position().XY());
        }
        if (arrow->ArrowTransform() != nullptr)
        {
            arrow->ArrowTransform()->SetActive(true);
        }
        arrow->gameobject()->SetActive(true);
        arrow->OnChangeAngle(0.0f);
    }
    // The counter counts every ball the player still has, the one in the launcher too.
    auto* balls = StageContext::Player()->lPlayerBallManager();
    ShowBallCount(static_cast<int>(balls->BallList()->size()));
    // Needs the arrow in place, since the bar sits at its tip; OnEndAngleInput places it again for
    // the confirmed angle.
    if (auto* power = PowerArrow(); power != nullptr && arrow != nullptr)
    {
        power->SetWorldPosition(arrow->TipWorldPosition());
    }
    // The item window's buff counts refresh with the inventory.
    m_fAngle = 45.0f;
    // Equal to the shown angle, so the first drag starts at 45 and a cancelled one returns there.
    m_fDefalutAngle = 45.0f;
    OnRenewAngle();
    OnRenewReadout();
}

void PlayerInputManager::ShowBallCount(int count)
{
    if (auto* counter = BallCount())
    {
        counter->OnRenewBallCount(std::max(0, count));
    }
}

void PlayerInputManager::OnRenewAngle()
{
    if (ConnonManager* cannon = FirstCannon(); cannon != nullptr && cannon->RotAxis() != nullptr)
    {
        // The barrel turns in whole degrees while the arrow gets the exact angle: 45.0 and 45.7
        // both give 315 here.
        cannon->RotAxis()->SetEulerAngles({0.0f, 0.0f, std::floor(m_fAngle + 270.0f)});
    }
    if (auto* arrow = AngleArrow())
    {
        arrow->OnChangeAngle(m_fAngle);
    }
    OnRenewReadout();
}

void PlayerInputManager::OnRenewReadout()
{
    lAimReadoutUI* readout = Readout();
    if (readout == nullptr)
    {
        return;
    }
    const bool aiming = m_bEnableInput && !m_bGameQuit;
    readout->gameobject()->SetActive(aiming);
    if (!aiming)
    {
        return;
    }
    if (ConnonManager* cannon = FirstCannon(); cannon != nullptr && cannon->RotAxis() != nullptr)
    {
        // Below and right of the launcher's axis, clear of the arrow, which points up and to the right.
        readout->SetWorldPosition(cannon->RotAxis()->Position().XY() + Vector2{0.9f, -0.6f});
    }
    // Below the 0 to 1 range of a real power: the value handed over while the angle is still being
    // set.
    float power = -1.0f;
    if (m_InputType == InputType::PowerInput)
    {
        auto* bar = PowerArrow();
        power = bar != nullptr ? bar->fBarStrenght() : m_Forceratio;
    }
    readout->OnRenewReadout(m_fAngle, power);
}

void PlayerInputManager::OnRenewInput()
{
    m_InputType = InputType::AngleInput;
    // Any reading still running goes first, so two routines never handle the same touch.
    StopAllRoutines();
    m_bEnableStartRoutine = false;
    StartRoutine(kInputRoutine, BallInput());
}

Routine PlayerInputManager::BallInput()
{
    while (true)
    {
        if (const auto* gate = StageContext::TouchGate();
            gate == nullptr || gate->OnPlayerIsEnalbeTouchInput())
        {
            OnTwoBallInput();
        }
        else
        {
            // A press made on a window (its continue button, say) is not the launch input's, even when
            // it is released after the window went.
            m_bTouchSeen = false;
        }
        co_await NextFrame{};
    }
}

void PlayerInputManager::OnTwoBallInput()
{
    if (m_bGameQuit)
    {
        StopAllRoutines(); // the rest of this step still runs
    }
    m_fClickTimer += Time::DeltaTime();
    InputCameraManager* camera = CameraInput();
    const bool pressed = Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
    if (pressed && camera != nullptr && camera->OwnsTouch())
    {
        // The second click of a double click: the camera zooms, and neither click aims or shoots.
        m_bReleaseHeld = false;
        m_bTouchSeen = false;
        return;
    }
    // Settled before new input is read, because OnRelease changes the phase that the next press or
    // key belongs to.
    if (m_bReleaseHeld && (camera == nullptr || !camera->ClickPending()))
    {
        // No second click came: the held click was the player's after all.
        m_bReleaseHeld = false;
        OnRelease();
    }
    // Keys are left alone while a touch that began here is held. When they did something, the
    // touch is not read in this frame.
    if (!(m_bTouchSeen && Input::TouchCount() > 0) && OnKeyInput())
    {
        return;
    }
    if (Input::TouchCount() == 0)
    {
        return;
    }
    const TouchPhase phase = Input::GetTouch(0).phase;
    if (phase == TouchPhase::Began)
    {
        // A touch counts only if its beginning was read here; otherwise the press point would be
        // that of an older touch.
        m_bTouchSeen = true;
    }
    else if (!m_bTouchSeen)
    {
        return;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
    {
        // Reset before the switch, which still works from the phase read above.
        m_bTouchSeen = false;
    }
    switch (phase)
    {
    case TouchPhase::Began:
        OnFisrtMouseClickPos();
        break;
    case TouchPhase::Moved:
        // Emptied on each move, so just the handler of the present phase runs, once.
        m_OnVoidClickingandTouching.Clear();
        if (m_InputType == InputType::AngleInput)
        {
            m_OnVoidClickingandTouching.Add(this, &PlayerInputManager::OnChangeBallAngle);
        }
        else
        {
            m_OnVoidClickingandTouching.Add(this, &PlayerInputManager::OnPowerArrowStrength);
        }
        m_OnVoidClickingandTouching.Invoke();
        break;
    case TouchPhase::Ended:
        // Kept now because a held release is handled in a later frame, when the pointer may be
        // elsewhere.
        m_vReleaseWorld = PointerWorld();
        // A release within the first 0.3 s of this ball's input is ignored.
        if (m_fClickTimer > kReleaseGuardSeconds)
        {
            // This may be the first half of a double click, so the release waits until the camera
            // has decided.
            if (camera != nullptr && camera->ClickPending())
            {
                m_bReleaseHeld = true;
            }
            else
            {
                OnRelease();
            }
        }
        break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled:
        break;
    }
}

// Confirms what the current phase sets. In the power phase a release cancels only if the drag once
// went out as far as kCancelOut and came back within kCancelRadius of the press; a tap that never
// went that far fires.
void PlayerInputManager::OnRelease()
{
    if (m_InputType == InputType::AngleInput)
    {
        // Set before the call, since the readout renewed in there shows a power only in the power
        // phase.
        m_InputType = InputType::PowerInput;
        OnEndAngleInput();
    }
    else if (m_fPowerDragFarthest >= kCancelOut &&
             (m_vReleaseWorld - m_vMouseandtouchedPos.XY()).SqrMagnitude() <= kCancelRadius * kCancelRadius)
    {
        // Dragged back to where it was pressed: the player changed their mind.
        OnBackToAngle();
    }
    else
    {
        m_InputType = InputType::AngleInput;
        OnPushBall();
    }
}

// Answers true when a key, the wheel or the pad changed or confirmed something; the caller then
// skips touches for this frame.
bool PlayerInputManager::OnKeyInput()
{
    if (UIFocus::Active())
    {
        return false; // the keys walk the buttons now
    }
    const float scale = Input::ShiftHeld() ? kCoarseSteps : 1.0f;
    // Wheel and direction keys add up to whole steps: one notch up and one press down cancel out.
    int steps = Input::MouseWheel();
    if (Input::GetNav(NavAction::Up, false))
    {
        ++steps;
    }
    if (Input::GetNav(NavAction::Down, false))
    {
        --steps;
    }
    // Squared, so a stick pushed a little turns the aim slowly.
    auto squared = [](float v) { return v * std::fabs(v); };
    // The sign is kept: 0.5 gives 0.25 and -0.5 gives -0.25.
    float rate = squared(Input::GetPadAxis(PadAxis::LeftY));
    const bool power = m_InputType == InputType::PowerInput;
    if (power)
    {
        // The triggers count in the power phase only, and pulling both equally gives no change.
        rate += squared(Input::GetPadAxis(PadAxis::TriggerRight)) -
                squared(Input::GetPadAxis(PadAxis::TriggerLeft));
    }
    // The real frame time: a slowed game does not slow the aim.
    const float dt = Time::UnscaledDeltaTime();
    bool took = false;
    if (steps != 0 || rate != 0.0f)
    {
        took = true;
        if (!power)
        {
            // Steps are fixed amounts per press and take the Shift factor; the stick's share is a
            // rate per second, so it is multiplied by the frame time.
            m_fAngle = std::clamp(m_fAngle + static_cast<float>(steps) * kAngleStep * scale +
                                      rate * kStickAngleRate * dt,
                                  m_fMinAngle, m_fMaxAngle);
            m_fDefalutAngle = m_fAngle; // a drag that follows starts from here
            OnRenewAngle();
            if (m_OnTextBuffUpdate.HasTargets())
            {
                m_OnTextBuffUpdate.Invoke(0.0f, m_fAngle);
            }
        }
        else
        {
            auto* bar = PowerArrow();
            // Continues from what the bar holds, or from the stored ratio when there is no bar.
            const float now = bar != nullptr ? bar->fBarStrenght() : m_Forceratio;
            SetPower(
                std::clamp(now + static_cast<float>(steps) * kPowerStep * scale + rate * kStickPowerRate * dt,
                           0.0f, 1.0f));
        }
    }
    // The guard is the same as for a released touch. The phase was read before any change in this
    // call, so one Accept cannot both confirm the angle and fire.
    if (Input::GetNav(NavAction::Accept, false) && m_fClickTimer > kReleaseGuardSeconds)
    {
        if (!power)
        {
            m_InputType = InputType::PowerInput;
            OnEndAngleInput();
            SetPower(m_Forceratio); // the last shot's power, to adjust from
        }
        else
        {
            m_InputType = InputType::AngleInput;
            OnPushBall();
        }
        took = true;
    }
    return took;
}

void PlayerInputManager::SetPower(float power)
{
    m_Forceratio = power;
    auto* bar = PowerArrow();
    if (bar != nullptr)
    {
        bar->SetfBarStrenght(power);
    }
    OnRenewReadout();
    if (m_OnTextBuffUpdate.HasTargets())
    {
        // Listeners get the value read back from the bar, which is also what the readout shows.
        m_OnTextBuffUpdate.Invoke(bar != nullptr ? bar->fBarStrenght() : power, m_fAngle);
    }
}

void PlayerInputManager::OnBackToAngle()
{
    m_InputType = InputType::AngleInput;
    m_bTouchSeen = false; // the rest of a press in progress is not read
    m_bReleaseHeld = false;
    if (auto* bar = PowerArrow())
    {
        // Only the bar is emptied. m_Forceratio keeps its value, and Accept offers it again after
        // the next angle.
        bar->SetfBarStrenght(0.0f);
        bar->gameobject()->SetActive(false);
    }
    SetShown(TouchCenter(), false);
    if (auto* arrow = AngleArrow())
    {
        if (arrow->ArrowTransform() != nullptr)
        {
            arrow->ArrowTransform()->SetActive(true);
        }
        arrow->gameobject()->SetActive(true);
    }
    m_fAngle = m_fDefalutAngle;
    OnRenewAngle();
}

// Answers 0 while the angle is set, 1 while the power is set and -1 when neither can be.
int PlayerInputManager::AimPhase() const
{
    if (m_bGameQuit || !m_bEnableInput || !IsReadingInput() ||
        (StageContext::TouchGate() != nullptr && !StageContext::TouchGate()->OnPlayerIsEnalbeTouchInput()))
    {
        return -1; // not now, or a window is over the stage
    }
    return m_InputType == InputType::PowerInput ? 1 : 0;
}

// Takes back one stage of the aim: from power to angle, or a dragged angle to the confirmed one.
// False means there was nothing to take back.
bool PlayerInputManager::OnCancelShot()
{
    if (!IsReadingInput() || !m_bEnableInput)
    {
        return false;
    }
    if (m_InputType == InputType::PowerInput)
    {
        OnBackToAngle();
        return true;
    }
    if (m_bTouchSeen && Input::TouchCount() > 0)
    {
        // An aim being dragged goes back to the angle it had.
        m_bTouchSeen = false;
        m_fAngle = m_fDefalutAngle;
        OnRenewAngle();
        return true;
    }
    return false;
}

InputCameraManager* PlayerInputManager::CameraInput() const
{
    return StageContext::Camera() != nullptr ? StageContext::Camera()->m_lInputCameraManager : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The two phases

void PlayerInputManager::OnFisrtMouseClickPos()
{
    const Vector2 p = PointerWorld();
    m_vMouseandtouchedPos = {p.x, p.y, 0.0f};
    // Measured anew for each press, so an earlier wide drag cannot turn a later tap into a cancel.
    m_fPowerDragFarthest = 0.0f;
    if (m_InputType == InputType::AngleInput)
    {
        // A drag as long as the map is high covers the full 90 degrees.
        m_fAngleLength = m_fMapHeight;
        OnRenewAngle();
        return;
    }
    if (auto* touch = TouchCenter())
    {
        touch->gameobject()->SetActive(true);
        touch->SetWorldPosition(p);
        if (touch->CirclePower() != nullptr)
        {
            // Starts as a point; OnPowerArrowStrength scales it up to 1 along with the power.
            touch->CirclePower()->SetLocalScale({0.0f, 0.0f, 1.0f});
        }
    }
}

void PlayerInputManager::OnChangeBallAngle()
{
    const float y = PointerWorld().y;
    // Worked out from the confirmed angle and the press point. Starting from m_fAngle would add
    // the whole drag again on each move.
    m_fAngle = AngleFromDrag(m_vMouseandtouchedPos.y, y, m_fAngleLength, m_fDefalutAngle);
    OnRenewAngle();
    if (m_OnTextBuffUpdate.HasTargets())
    {
        m_OnTextBuffUpdate.Invoke(0.0f, m_fAngle);
    }
}

void PlayerInputManager::OnPowerArrowStrength()
{
    const Vector2 pointer = PointerWorld();
    m_fPowerDragFarthest = std::max(m_fPowerDragFarthest, (pointer - m_vMouseandtouchedPos.XY()).Magnitude());
    const float power = PowerFromDrag(m_vMouseandtouchedPos.XY(), pointer, fPowerDistance);
    m_Forceratio = power;
    auto* bar = PowerArrow();
    if (bar != nullptr)
    {
        bar->SetfBarStrenght(power);
    }
    if (auto* touch = TouchCenter(); touch != nullptr && touch->CirclePower() != nullptr)
    {
        touch->CirclePower()->SetLocalScale({power, power, 1.0f});
    }
    OnRenewReadout();
    if (m_OnTextBuffUpdate.HasTargets())
    {
        m_OnTextBuffUpdate.Invoke(bar != nullptr ? bar->fBarStrenght() : power, m_fAngle);
    }
}

void PlayerInputManager::OnEndAngleInput()
{
    auto* arrow = AngleArrow();
    if (arrow != nullptr && arrow->ArrowTransform() != nullptr)
    {
        // Hides the inner arrow only; the arrow object itself is still asked for its tip below.
        arrow->ArrowTransform()->SetActive(false);
    }
    if (auto* power = PowerArrow())
    {
        power->gameobject()->SetActive(true);
        if (arrow != nullptr)
        {
            power->SetWorldPosition(arrow->TipWorldPosition());
        }
    }
    // From here on a cancel in the power phase returns to this angle, and the next ball's drag
    // starts from it.
    m_fDefalutAngle = m_fAngle;
    OnRenewReadout();
}

void PlayerInputManager::OnPushBall()
{
    if (BallManager* ball = FirstBall())
    {
        // Must come before the push: switching the node on puts the body to sleep and sets the
        // state to idle, which would undo a push made earlier.
        ball->GetNode()->SetActive(true);
        float power = m_Forceratio;
        float angle = m_fAngle;
        if (auto* bar = PowerArrow())
        {
            // With a bar, the shot uses the bar's final power and its node's rotation about z;
            // m_Forceratio and m_fAngle count only without one.
            power = bar->OnEndPowerStrength();
            angle = bar->gameobject()->EulerAngles().z;
        }
        if (ball->lBallMove() != nullptr)
        {
            ball->lBallMove()->OnPushForce(power, angle);
        }
    }
    // The ball on its way is no longer one the player has.
    if (auto* list = StageContext::Player() != nullptr
                         ? StageContext::Player()->lPlayerBallManager()->BallList()
                         : nullptr;
        list != nullptr)
    {
        // The ball stays in the list until its flight ends, so it is taken off by hand: with 3 in
        // the list the counter shows 2.
        ShowBallCount(static_cast<int>(list->size()) - 1);
    }
    SetShown(AngleArrow(), false);
    SetShown(PowerArrow(), false);
    if (ConnonManager* cannon = FirstCannon(); cannon != nullptr && cannon->ObjectSound() != nullptr)
    {
        cannon->ObjectSound()->Play();
    }
    m_bEnableStartRoutine = false;
    // Cleared before the readout is renewed, which hides itself when input is off. It also keeps
    // OnInputKey from starting a reading during the flight.
    m_bEnableInput = false;
    SetShown(TouchCenter(), false);
    OnRenewReadout();
    // This also stops the BallInput routine that led here; OnRenewInput starts a new one for the
    // next ball.
    StopAllRoutines();
}

// ---------------------------------------------------------------------------------------------
// Between balls

void PlayerInputManager::OnNextBallReady()
{
    // Once the stage is no longer in play, the finished ball stays in the list and nothing more is
    // started.
    if (StageContext::ProcessData() == nullptr || !StageContext::ProcessData()->bGameProceeding())
    {
        return;
    }
    BallManager* ball = FirstBall();
    if (ball == nullptr)
    {
        return;
    }
    if (ball->BallStateManager() != nullptr)
    {
        // Dropped before the ball is removed, so a later use of the same ball does not call this
        // again through its end action.
        ball->BallStateManager()->EndActionBall().Remove(this, &PlayerInputManager::OnNextBallReady);
    }
    // Has to come before the list is tested: it is the registry's live list, and the test asks
    // whether any ball is left after this one.
    ball->OnRemoveObject();
    auto* balls = StageContext::Player()->lPlayerBallManager();
    if (balls->BallList() != nullptr && !balls->BallList()->empty())
    {
        OnEnableControlNextBall();
        return;
    }
    auto* puzzles = StageContext::Registry() != nullptr
                        ? StageContext::Registry()->OnFindGameObjects(ObjectType::PuzzleObject)
                        : nullptr;
    // With the last ball gone but puzzle balls present, each is asked whether it has stopped, and
    // the stage is not judged directly here.
    if (puzzles != nullptr && !puzzles->empty())
    {
        Debug::Log("퍼즐공 시작");
        // Copy: a report of a stopped puzzle ball may judge the stage and clear the list.
        const auto snapshot = *puzzles;
        for (const auto& p : snapshot)
        {
            if (auto* puzzle = dynamic_cast<PuzzleBallObject*>(p.Get()))
            {
                puzzle->OnCheckIsPuzzleBallStopping();
            }
        }
        return;
    }
    if (StageContext::ProcessData()->lSuccessManager() != nullptr)
    {
        StageContext::ProcessData()->lSuccessManager()->OnJugementSuccess();
    }
}

void PlayerInputManager::OnEnableControlNextBall()
{
    // Runs even when no ball is left; the arrow and the delayed reading need a ball in the list.
    OnInitVariable();
    auto* balls = StageContext::Player()->lPlayerBallManager();
    if (balls->BallList() == nullptr || balls->BallList()->empty())
    {
        return;
    }
    ShowBallCount(static_cast<int>(balls->BallList()->size()));
    SetShown(PowerArrow(), false);
    if (auto* arrow = AngleArrow())
    {
        if (arrow->ArrowTransform() != nullptr)
        {
            arrow->ArrowTransform()->SetActive(true);
        }
        arrow->gameobject()->SetActive(true);
    }
    OnRenewAngle(); // the last launch's angle stays
    Invoke("OnRenewInput", kRenewDelaySeconds);
}

void PlayerInputManager::OnRetryBall()
{
    if (StageContext::ProcessData() != nullptr)
    {
        // Without this, OnNextBallReady would return at its first check when the retried ball
        // ends.
        StageContext::ProcessData()->SetbGameProceeding(true);
    }
    OnEnableControlNextBall();
}

void PlayerInputManager::OnBallOneAdd(GameObjectParent* ball)
{
    if (ball == nullptr)
    {
        return;
    }
    ball->OnInitObject();
    // Read after OnInitObject, so a ball that enters the registry there is already in the count.
    auto* list = StageContext::Registry() != nullptr ? StageContext::Registry()->OnGetBallObjects() : nullptr;
    ShowBallCount(list != nullptr ? static_cast<int>(list->size()) : 0);
}

// ---------------------------------------------------------------------------------------------
// Stopping and restarting

void PlayerInputManager::OnStopPlayerInputKey()
{
    StopAllRoutines();
    // Lets OnInputKey start the reading again. m_bEnableInput is left alone, so a stop during a
    // flight does not open the aim early.
    m_bEnableStartRoutine = true;
}

void PlayerInputManager::OnReStartInputKey()
{
    // Resumes after the same delay as a new ball, without resetting the angle, the phase or the
    // release guard.
    Invoke(InputKey, kRenewDelaySeconds);
}

void PlayerInputManager::OnInputKey()
{
    // Both flags are needed: no reading started since the last stop, and a ball that may still be
    // aimed.
    if (m_bEnableStartRoutine && m_bEnableInput)
    {
        StopAllRoutines();
        m_bEnableStartRoutine = false;
        StartRoutine(kInputRoutine, BallInput());
    }
}

void PlayerInputManager::OnGameQuit()
{
    // Set before the readout is renewed, which hides itself on this flag. It stays set until
    // OnStartInputBall begins a stage.
    m_bGameQuit = true;
    m_bReleaseHeld = false;
    if (StageContext::Camera() != nullptr)
    {
        StageContext::Camera()->OnStopCamera();
    }
    SetShown(BallCount(), false);
    SetShown(AngleArrow(), false);
    SetShown(PowerArrow(), false);
    OnRenewReadout();
    StopRoutine(kInputRoutine);
}

void PlayerInputManager::OnInputEnd()
{
    // Stays off until OnInitVariable runs for the next ball, so OnInputKey does nothing in
    // between.
    m_bEnableInput = false;
    StopRoutine(kInputRoutine);
    // The missile takes this ball's turn: nothing to aim until the next ball is ready.
    SetShown(AngleArrow(), false);
    SetShown(PowerArrow(), false);
    SetShown(TouchCenter(), false);
    OnRenewReadout();
}
