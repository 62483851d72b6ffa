/*
 * Gathers the camera's parts and measures the stage when the camera starts. OnInputUpdate has to
 * run while the camera still has the stage's framing: it derives the map's extent from the current
 * size and position, and InputCameraManager then shrinks the view to a close-up. CameraMoveManager
 * reads the extent back from here for its limits.
 */
#include "camera/CameraManager.h"

#include "camera/CameraMoveManager.h"
#include "camera/CameraZoomManager.h"
#include "camera/InputCameraManager.h"
#include "data/MacroFunction.h"
#include "data/StaticData.h"
#include "engine/Camera.h"
#include "engine/Node.h"

TS_REGISTER(CameraManager, Behaviour, [](TypeBuilder<CameraManager>&) {})

CameraManager* CameraManager::instance = nullptr;

void CameraManager::Awake()
{
    m_lCameraMoveManager = GetNode()->GetComponent<CameraMoveManager>();
    m_lCameraZoomManager = GetNode()->GetComponent<CameraZoomManager>();
    m_lInputCameraManager = GetNode()->GetComponent<InputCameraManager>();
}

Camera* CameraManager::MainCamera() const
{
    return GetNode()->GetComponent<Camera>();
}

float CameraManager::ViewHalfWidth() const
{
    const Camera* camera = MainCamera();
    return camera != nullptr ? camera->HalfWidth() : 0.0f;
}

void CameraManager::OnInputUpdate()
{
    Camera* camera = MainCamera();
    // Without a camera or input part no pan starts, and the extent keeps its earlier values.
    if (camera == nullptr || m_lInputCameraManager == nullptr)
    {
        return;
    }
    // The framing shows the whole map's height; a tall stage's map is scaled up to fill it.
    const float mapHalfHeight = MacroFunction::OnRealPixelSize(StaticData::MapPixel.y);
    // A tall stage framed at size 10.8 over a map half height of 7.2 gives 1.5, so a half width of
    // 12.8 becomes 19.2.
    const float scale = camera->OrthographicSize() / mapHalfHeight;
    m_fMapHalfWidth = MacroFunction::OnRealPixelSize(StaticData::MapPixel.x) * scale;
    m_vFramingPosition = camera->GetNode()->Position();
    m_fMapBottom = m_vFramingPosition.y - camera->OrthographicSize();
    m_lInputCameraManager->OnStartCamera();
}

void CameraManager::OnStopCamera()
{
    if (m_lInputCameraManager != nullptr)
    {
        m_lInputCameraManager->OnStopCamera();
    }
}
