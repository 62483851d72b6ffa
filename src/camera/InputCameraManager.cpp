#include "camera/InputCameraManager.h"

#include "camera/CameraManager.h"
#include "camera/CameraMoveManager.h"
#include "camera/CameraZoomManager.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFocus.h"

TS_REGISTER(InputCameraManager, Behaviour,
            [](TypeBuilder<InputCameraManager>& t)
            { t.Field("m_fCloseUpRatio", &InputCameraManager::m_fCloseUpRatio); })

namespace
{
constexpr const char* kCameraRoutine = "CameraRoutine";
} // namespace

void InputCameraManager::Awake()
{
    m_lCameraManager = GetNode()->GetComponent<CameraManager>();
    m_Move = GetNode()->GetComponent<CameraMoveManager>();
    m_Zoom = GetNode()->GetComponent<CameraZoomManager>();
}

void InputCameraManager::OnInputUpdate()
{
    StartRoutine(kCameraRoutine, CameraRoutine());
}

void InputCameraManager::OnStartCamera()
{
    OnStopCamera();
    if (m_Move == nullptr || m_Zoom == nullptr)
    {
        return;
    }
    Camera* camera = m_lCameraManager->MainCamera();
    // The stage opens on a close-up; the whole framing is the zoomed-out view.
    m_Zoom->SetFramingSize(camera->OrthographicSize());
    camera->SetOrthographicSize(camera->OrthographicSize() * m_fCloseUpRatio);
    m_Zoom->OnInitCameraZoomSize();
    m_Move->OnResetMove();
    OnInputUpdate();
}

void InputCameraManager::OnStopCamera()
{
    if (IsRoutineRunning(kCameraRoutine) && m_Zoom != nullptr)
    {
        OnRestoreFraming();
    }
    StopRoutine(kCameraRoutine);
    m_bEnableInputKey = false;
    m_CameraType = CameraType::CameraShowmap;
    m_bDoubleClick = false;
    m_bZoomChange = false;
    m_fDoubleClickTimer = 0.0f;
    m_vPastMousePos = {};
    m_bOwnsTouch = false;
    m_bTrackingClick = false;
}

Routine InputCameraManager::CameraRoutine()
{
    {
        // The left end of the pan, the view's bottom on the map's bottom.
        Camera* camera = m_lCameraManager->MainCamera();
        const float limit = m_Move->XLimit();
        Vector3 p = camera->GetNode()->Position();
        p.x = -limit;
        p.y = camera->OrthographicSize() + m_lCameraManager->MapBottom();
        camera->GetNode()->SetPosition(p);
        m_vPastMousePos = camera->GetNode()->Position();
    }
    while (true)
    {
        ReadPointer(true);
        if (m_CameraType == CameraType::CameraShowmap)
        {
            if (!FingerHeld() && m_Move->OnAutoCameraMove())
            {
                // The pan ends by zooming out to the whole map, so the player sees every target
                // before aiming; a double click then zooms in (and the next one out again).
                m_bEnableInputKey = true;
                m_CameraType = CameraType::CameraZoomOut;
                m_bZoomChange = true;
                m_Move->OnCheckGetoffCameraRePosition();
                m_vPastMousePos = m_lCameraManager->MainCamera()->GetNode()->Position();
            }
        }
        else if (m_CameraType == CameraType::CameraZoomIn || m_CameraType == CameraType::CameraZoomOut)
        {
            OnGetInputKey();
        }
        co_await NextFrame{};
    }
}

void InputCameraManager::OnRestoreFraming()
{
    // Exactly the stage's framing, so a drag maps to the world as it does without the camera.
    Camera* camera = m_lCameraManager->MainCamera();
    camera->SetOrthographicSize(m_Zoom->m_fMaxorthographicSize);
    if (auto* manager = dynamic_cast<CameraManager*>(m_lCameraManager))
    {
        camera->GetNode()->SetPosition(manager->FramingPosition());
    }
}

void InputCameraManager::OnSkipShowmap()
{
    OnRestoreFraming();
    m_bEnableInputKey = true;
    m_CameraType = CameraType::CameraZoomIn; // already out: the next double click zooms in
}

bool InputCameraManager::FingerHeld() const
{
    return Input::TouchCount() > 0 && !m_bOwnsTouch;
}

void InputCameraManager::ReadPointerNow(bool fromRoutine)
{
    m_lReadFrame = Time::FrameCount();
    const bool running = fromRoutine || IsRoutineRunning(kCameraRoutine); // a lookup by name
    const bool touched = Input::TouchCount() > 0;
    if (running && m_CameraType == CameraType::CameraShowmap && touched &&
        Input::GetTouch(0).phase == TouchPhase::Began && !UIEventSystem::IsPointerOverUI())
    {
        // A press on the stage cuts the show-map short: the player wants to play. The view goes
        // to the whole map before anyone reads where the press landed.
        OnSkipShowmap();
        return;
    }
    const bool listening = running && m_bEnableInputKey && !m_bZoomChange;
    if (!listening)
    {
        m_bDoubleClick = false;
        m_bTrackingClick = false;
        if (!touched)
        {
            m_bOwnsTouch = false;
        }
        return;
    }
    if (m_bDoubleClick)
    {
        m_fDoubleClickTimer += Time::DeltaTime();
        if (m_fDoubleClickTimer > kDoubleClickSeconds)
        {
            m_bDoubleClick = false;
            m_fDoubleClickTimer = 0.0f;
        }
    }
    if (!touched)
    {
        m_bOwnsTouch = false;
        return;
    }
    const Touch& touch = Input::GetTouch(0);
    const Camera* camera = m_lCameraManager->MainCamera();
    const Vector2 world = camera->ScreenToWorldPoint(touch.position);
    if (touch.phase == TouchPhase::Began && (UIEventSystem::IsPointerOverUI() || UIFocus::Scope() != nullptr))
    {
        // A press on a button or a window is the UI's, not half of a double click; so is one
        // beside an open window's parts, on the stage it covers.
        m_bDoubleClick = false;
        m_fDoubleClickTimer = 0.0f;
        m_bTrackingClick = false;
        return;
    }
    if (touch.phase == TouchPhase::Began)
    {
        if (m_bDoubleClick)
        {
            m_bDoubleClick = false;
            m_fDoubleClickTimer = 0.0f; // a fresh window for the next double click
            m_bZoomChange = true;
            if (m_CameraType == CameraType::CameraZoomIn)
            {
                m_vPastMousePos.x = world.x; // zoom in on where the player double-clicked
            }
            m_bOwnsTouch = true;
            m_bTrackingClick = false;
        }
        else
        {
            m_bDoubleClick = true;
            m_fDoubleClickTimer = 0.0f;
            m_bTrackingClick = true;
            m_vClickStart = world;
        }
        return;
    }
    if (m_bTrackingClick)
    {
        // A press held too long or dragged is not a click: it is aiming.
        const bool click = m_fDoubleClickTimer <= kClickSeconds &&
                           (world - m_vClickStart).SqrMagnitude() <= kClickSlop * kClickSlop;
        if (!click)
        {
            m_bDoubleClick = false;
            m_fDoubleClickTimer = 0.0f;
            m_bTrackingClick = false;
        }
        else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
        {
            m_bTrackingClick = false;
        }
    }
}

bool InputCameraManager::OwnsTouch()
{
    ReadPointer();
    return m_bOwnsTouch;
}

bool InputCameraManager::ClickPending()
{
    ReadPointer();
    return m_bDoubleClick;
}

void InputCameraManager::OnGetInputKey()
{
    ReadPointer();
    if (FingerHeld())
    {
        return;
    }
    if (m_bZoomChange)
    {
        m_bZoomChange = m_CameraType == CameraType::CameraZoomOut ? m_Zoom->CameraZoomOut(m_CameraType)
                                                                  : m_Zoom->CameraZoomIn(m_CameraType);
        return;
    }
    if (Input::KeysAndPadIdle())
    {
        return; // nothing held: no scroll (the usual frame)
    }
    float dx = 0.0f;
    // Left and right scroll (the arrow keys, the d-pad, the right stick); up and down aim. While a
    // button has the keyboard focus the arrows walk the buttons instead.
    const bool focus = UIFocus::Active();
    const float stick = Input::GetPadAxis(PadAxis::RightX);
    if (!focus && (Input::GetKey(KeyCode::LeftArrow) || Input::GetPadButton(PadButton::DPadLeft)))
    {
        dx = -kScrollSpeed * Time::DeltaTime();
    }
    else if (!focus && (Input::GetKey(KeyCode::RightArrow) || Input::GetPadButton(PadButton::DPadRight)))
    {
        dx = kScrollSpeed * Time::DeltaTime();
    }
    else if (stick != 0.0f)
    {
        dx = stick * kScrollSpeed * Time::DeltaTime();
    }
    if (dx != 0.0f)
    {
        Node* node = m_lCameraManager->MainCamera()->GetNode();
        Vector3 p = node->Position();
        p.x += dx;
        node->SetPosition(p);
        m_Move->OnCheckGetoffCameraRePosition();
        if (m_CameraType == CameraType::CameraZoomOut)
        {
            m_vPastMousePos = node->Position();
        }
    }
}
