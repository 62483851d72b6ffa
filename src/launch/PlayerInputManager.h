#pragma once
// The launch cycle of a stage. For each ball: an angle phase (press anywhere, drag up or down, the
// barrel and arrow follow, release to confirm) and a power phase (press, drag away, the circle and
// the power bar grow, release to launch). Then the ball flies; when its flight ends the next one is
// readied, or the stage is judged when none is left.
//
//   situation              phase   input routine "BallInput"
//   stage start, 0.2 s     angle   stopped; OnRenewInput starts it
//   aiming                 angle   running
//   setting power          power   running
//   ball in flight         angle   stopped by OnPushBall
//   next ball, 0.2 s       angle   stopped; OnRenewInput starts it
//   window open            kept    stopped; restarted 0.2 s after OnReStartInputKey
//   stage quit             kept    stopped until the next stage start
//
// Keys, the wheel and the pad aim too (docs/input.md): up/down, the wheel, the d-pad step the angle
// by kAngleStep and the power by kPowerStep (ten steps with Shift), the left stick and the triggers
// turn them at a rate, Accept confirms the angle and then shoots. A release back on the press
// point, Escape or the pad's back button cancels the power phase without spending the ball.

#include "data/GameDelegates.h"
#include "data/GameEnums.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "world/lPlayerInputManager.h"

#include <string>

class lAimReadoutUI;
class lAngleArrowUI;
class lBallCountUI;
class lPowerArrowUI;
class lTouchBallStrenth;
class ConnonManager;
class BallManager;
class InputCameraManager;

class PlayerInputManager : public Behaviour, public lPlayerInputManager
{
    TS_BEHAVIOUR(PlayerInputManager)
  public:
    static constexpr float kReleaseGuardSeconds = 0.3f;
    static constexpr float kRenewDelaySeconds = 0.2f;
    static constexpr float kAngleStep = 0.5f; // degrees
    static constexpr float kPowerStep = 0.01f;
    static constexpr float kCoarseSteps = 10.0f; // with Shift held
    // A power-phase drag that went out at least kCancelOut and is let go within kCancelRadius of
    // its press (world units) cancels instead of shooting. A tap without a drag still drops the
    // ball at the muzzle, as before.
    static constexpr float kCancelRadius = 0.25f;
    static constexpr float kCancelOut = 0.6f;
    // Full stick or trigger: degrees and power per second (the response is squared, for fine aim).
    static constexpr float kStickAngleRate = 60.0f;
    static constexpr float kStickPowerRate = 0.8f;

    void OnStartInputBall() override;
    void OnStopPlayerInputKey() override;
    void OnReStartInputKey() override;
    void OnNextBallReady() override;
    void OnBallOneAdd(GameObjectParent* ball) override;
    void OnRetryBall() override;
    void OnInputEnd() override;
    OnTextBuffUpdate& TextBuffUpdate() override { return m_OnTextBuffUpdate; }
    float fAngle() const override { return m_fAngle; }
    bool OnCancelShot() override;
    int AimPhase() const override;

    // For the automation runner and tests.
    InputType Phase() const { return m_InputType; }
    bool IsReadingInput() const;
    float ClickTimer() const { return m_fClickTimer; }
    bool InputEnabled() const { return m_bEnableInput; }
    float Forceratio() const { return m_Forceratio; }

    // Angle from a vertical drag; power from the squared drag distance. Pure arithmetic.
    static float AngleFromDrag(float pressY, float pointerY, float dragLength, float confirmedAngle);
    static float PowerFromDrag(Vector2 press, Vector2 pointer, float powerDistance);

    const float m_fMinAngle = 0.0f;
    const float m_fMaxAngle = 90.0f;
    InputType m_InputType = InputType::AngleInput;
    std::string InputKey = "OnInputKey";
    bool m_bEnableInput = false;
    OnVoidDelegate m_OnVoidClickingandTouching;
    float m_fAngle = 45.0f;
    float m_fClickTimer = 0.0f;
    bool m_bEnableStartRoutine = true;
    Vector3 m_vMouseandtouchedPos;
    const float m_fMapHeight = 7.2f;
    float m_fAngleLength = 10.0f;
    OnTextBuffUpdate m_OnTextBuffUpdate;
    std::string m_BallPowerUI = "PowerArrow";
    std::string m_BallAngleUI = "AngleArrow";
    std::string m_BallCount = "BallCount";
    std::string m_TouchCenter = "TouchCenter";
    float fPowerDistance = 3.0f;
    float m_Forceratio = 0.5f;
    float m_fDefalutAngle = 45.0f;
    bool m_bGameQuit = true;
    // The touch in progress began while this input was listening.
    bool m_bTouchSeen = false;
    // A click's release waits while the camera may still make it half of a double click.
    bool m_bReleaseHeld = false;
    // Where the touch in progress was let go (world), for the cancel by releasing on the press point.
    Vector2 m_vReleaseWorld;
    // How far the power drag in progress has gone from its press (world units).
    float m_fPowerDragFarthest = 0.0f;

    // Named operations (delayed calls).
    void OnRenewInput();
    void OnInputKey();
    void OnGameQuit();

  protected:
    void Start() override;
    void Update() override;

  private:
    Routine BallInput();
    void OnTwoBallInput();
    void OnRelease();
    InputCameraManager* CameraInput() const;
    void OnInitVariable();
    void OnInitUI();
    void OnRenewAngle();
    void OnFisrtMouseClickPos();
    void OnChangeBallAngle();
    void OnPowerArrowStrength();
    void OnEndAngleInput();
    void OnPushBall();
    void OnEnableControlNextBall();
    void ShowBallCount(int count);
    // Keys, wheel and pad; true when they took this frame.
    bool OnKeyInput();
    void SetPower(float power);
    void OnRenewReadout();
    void OnBackToAngle();

    // The input's UI parts, from the stage context (found there once, by the names above).
    static lAngleArrowUI* AngleArrow();
    static lPowerArrowUI* PowerArrow();
    static lTouchBallStrenth* TouchCenter();
    static lBallCountUI* BallCount();
    static lAimReadoutUI* Readout();
    ConnonManager* FirstCannon() const;
    BallManager* FirstBall() const;
    Vector2 PointerWorld() const;
};
