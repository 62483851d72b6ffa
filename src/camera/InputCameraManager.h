#pragma once
// The stage camera's routine: the show-map pan, then the free mode (arrow keys scroll sideways at
// 9 units per second, a double click zooms between the close-up and the whole map).
//
// A press on the stage during the show-map cuts it short: the view goes to the whole map at once,
// before the launch input reads the press, and the next double click zooms in on where it lands.
//
// Who owns a click: a click is a press released within 0.25 s without dragging. The camera takes
// the press that follows a click within 0.5 s, and with it that whole touch; the launch input
// ignores such a touch and holds the release of a click the camera may still pair
// (ClickPending) until the camera has decided. Drags, and every press during the pan or a zoom,
// are the launch input's. While the player's finger is down on a touch the camera does not own,
// the view holds still, so a drag always maps to the world the same way from press to release.

#include "camera/CameraType.h"
#include "camera/lInputCameraManager.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Time.h"

class lCameraManager;
class CameraMoveManager;
class CameraZoomManager;

class InputCameraManager : public Behaviour, public lInputCameraManager
{
    TS_BEHAVIOUR(InputCameraManager)
  public:
    using CameraType = ::CameraType;
    static constexpr float kDoubleClickSeconds = 0.5f;
    static constexpr float kClickSeconds = 0.25f;
    static constexpr float kClickSlop = 0.25f; // world units a click may wander
    static constexpr float kScrollSpeed = 3.0f * 3.0f;

    void OnInputUpdate() override;
    Vector3 vPastMousePos() const override { return m_vPastMousePos; }

    // Started by the facade for each stage; stopped when the stage is left.
    void OnStartCamera();
    void OnStopCamera();

    // For the launch input: the touch in progress is the camera's (a double click's second press).
    bool OwnsTouch();
    // A click the camera may still pair with a second one is waiting.
    bool ClickPending();

    CameraType Mode() const { return m_CameraType; }
    bool PanFinished() const { return m_bEnableInputKey; }
    bool ZoomRunning() const { return m_bZoomChange; }

    // On this node.
    lCameraManager* m_lCameraManager = nullptr;
    bool m_bEnableInputKey = false;
    CameraType m_CameraType = CameraType::CameraShowmap;
    bool m_bDoubleClick = false;
    bool m_bZoomChange = false;
    float m_fDoubleClickTimer = 0.0f;
    Vector3 m_vPastMousePos;
    // The close-up's size against the stage's framing (template).
    float m_fCloseUpRatio = 0.75f;

  protected:
    void Awake() override;

  private:
    Routine CameraRoutine();
    void OnGetInputKey();
    // This frame's touch and timer, read once per frame by whoever asks first.
    // fromRoutine: called by the camera routine itself, which is then running without asking.
    void ReadPointer(bool fromRoutine = false)
    {
        if (m_lReadFrame != Time::FrameCount())
        {
            ReadPointerNow(fromRoutine);
        }
    }
    void ReadPointerNow(bool fromRoutine);
    void OnSkipShowmap();
    void OnRestoreFraming();
    bool FingerHeld() const;

    // On this node.
    CameraMoveManager* m_Move = nullptr;
    CameraZoomManager* m_Zoom = nullptr;
    long long m_lReadFrame = -1;
    bool m_bOwnsTouch = false;
    bool m_bTrackingClick = false;
    Vector2 m_vClickStart;
};
