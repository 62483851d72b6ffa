/*
 * Works out how far the view's centre may go sideways and holds the opening pan, the correction
 * after a scroll or zoom-out step, and the drift while zooming in to that limit. The limit depends
 * on the camera's current size and is computed anew on each call, so a new size must be set before
 * these methods run.
 */
#include "camera/CameraMoveManager.h"

#include "camera/CameraManager.h"
#include "camera/InputCameraManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

TS_REGISTER(CameraMoveManager, Behaviour,
            [](TypeBuilder<CameraMoveManager>& t) { t.Field("m_fSpeed", &CameraMoveManager::m_fSpeed); })

namespace
{
constexpr float kDriftSpeed = 5.0f;
constexpr float kDriftArrived = 0.1f;
} // namespace

void CameraMoveManager::Awake()
{
    m_lCameraManager = GetNode()->GetComponent<CameraManager>();
}

void CameraMoveManager::OnResetMove()
{
    m_bArriveLeft = false;
    // The pan flips the sign at the right end, so a finished one leaves the speed negative.
    // Without this the next pan would start off to the left.
    m_fSpeed = std::fabs(m_fSpeed);
}

float CameraMoveManager::XLimit() const
{
    // Half widths of 12.8 for the map and 8 for the view give 4.8. A view of 14 gives 0 rather
    // than -1.2, which would put std::clamp's bounds in the wrong order.
    return std::max(0.0f, m_lCameraManager->MapHalfWidth() - m_lCameraManager->ViewHalfWidth());
}

void CameraMoveManager::SetX(float x)
{
    Node* node = m_lCameraManager->MainCamera()->GetNode();
    Vector3 p = node->Position();
    p.x = x;
    node->SetPosition(p);
}

void CameraMoveManager::KeepBottom()
{
    Camera* camera = m_lCameraManager->MainCamera();
    Vector3 p = camera->GetNode()->Position();
    // The centre lies one orthographic size above the bottom edge: size 5 over a bottom of -7.2
    // gives y = -2.2.
    p.y = camera->OrthographicSize() + m_lCameraManager->MapBottom();
    camera->GetNode()->SetPosition(p);
}

bool CameraMoveManager::OnAutoCameraMove()
{
    Node* node = m_lCameraManager->MainCamera()->GetNode();
    const float limit = XLimit();
    // Turn once, at the right end.
    if (!m_bArriveLeft && node->Position().x >= limit)
    {
        // Set at the right end: from here on the view heads left.
        m_bArriveLeft = true;
        m_fSpeed = -m_fSpeed;
    }
    // Never past the map's ends, so the view stays on the map for the whole pan.
    SetX(std::clamp(node->Position().x + m_fSpeed * Time::DeltaTime(), -limit, limit));
    // With a limit of 0 the pan turns and ends within the same call.
    if (m_bArriveLeft && node->Position().x <= -limit)
    {
        SetX(-limit);
        return true;
    }
    return false;
}

void CameraMoveManager::OnCheckGetoffCameraRePosition()
{
    const float limit = XLimit();
    const float x = m_lCameraManager->MainCamera()->GetNode()->Position().x;
    SetX(std::clamp(x, -limit, limit));
    KeepBottom();
}

void CameraMoveManager::OnZoomInCameraRePosition()
{
    auto* input = GetNode()->GetComponent<InputCameraManager>();
    const float target = input != nullptr ? input->vPastMousePos().x : 0.0f;
    const float limit = XLimit();
    const float x = m_lCameraManager->MainCamera()->GetNode()->Position().x;
    const float step = kDriftSpeed * Time::DeltaTime();
    // Nearer than kDriftArrived, x stays put. Otherwise a 0.1 second frame moves it 0.5 units,
    // from 2 to 1.5 for a target of 0, without overshooting.
    if (std::fabs(x - target) >= kDriftArrived)
    {
        // Drift towards where the player last looked, never off the map.
        const float next = x > target ? std::max(x - step, target) : std::min(x + step, target);
        SetX(std::clamp(next, -limit, limit));
    }
    // Needed even when x has arrived, as each zoom step changes the size and so the centre's
    // height.
    KeepBottom();
}
