/*
 * Steps the camera's size towards a limit, once per call, and has CameraMoveManager correct the
 * position afterwards. Both zooms return true while there is further to go. They write their own
 * mode to type while running and the opposite mode on arrival, which is how the next double click
 * reverses the direction.
 */
#include "camera/CameraZoomManager.h"

#include "camera/CameraManager.h"
#include "camera/CameraMoveManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Time.h"

#include <algorithm>

TS_REGISTER(CameraZoomManager, Behaviour,
            [](TypeBuilder<CameraZoomManager>& t)
            { t.Field("m_fCameraZoomSpeed", &CameraZoomManager::m_fCameraZoomSpeed); })

void CameraZoomManager::Awake()
{
    m_lCameraManager = GetNode()->GetComponent<CameraManager>();
}

void CameraZoomManager::OnInitCameraZoomSize()
{
    // Needs SetFramingSize called and the close-up size set on the camera beforehand. A framing of
    // 7.2 and a close-up of 5 give a range of 5 to 7.2.
    m_fMaxorthographicSize = m_fFramingSize;
    m_fMinorthographicSize = m_lCameraManager->MainCamera()->OrthographicSize();
}

bool CameraZoomManager::CameraZoomIn(CameraType& type)
{
    Camera* camera = m_lCameraManager->MainCamera();
    // Stopped at the limit: a step past the largest size would show beyond the map's sides.
    camera->SetOrthographicSize(std::max(camera->OrthographicSize() - m_fCameraZoomSpeed * Time::DeltaTime(),
                                         m_fMinorthographicSize));
    // Comes after the size change because the sideways limit and the centre's height both follow
    // from the new size.
    if (auto* move = GetNode()->GetComponent<CameraMoveManager>())
    {
        move->OnZoomInCameraRePosition();
    }
    // Holds on the step that arrives: 5.01 less 0.02 is raised to the limit of 5, and the zoom
    // ends there.
    if (m_fMinorthographicSize >= camera->OrthographicSize())
    {
        type = CameraType::CameraZoomOut;
        return false;
    }
    type = CameraType::CameraZoomIn;
    return true;
}

bool CameraZoomManager::CameraZoomOut(CameraType& type)
{
    Camera* camera = m_lCameraManager->MainCamera();
    camera->SetOrthographicSize(std::min(camera->OrthographicSize() + m_fCameraZoomSpeed * Time::DeltaTime(),
                                         m_fMaxorthographicSize));
    // A growing view has less room sideways, so one resting at the map's end is drawn inwards step
    // by step.
    if (auto* move = GetNode()->GetComponent<CameraMoveManager>())
    {
        move->OnCheckGetoffCameraRePosition();
    }
    if (m_fMaxorthographicSize <= camera->OrthographicSize())
    {
        type = CameraType::CameraZoomIn;
        return false;
    }
    type = CameraType::CameraZoomOut;
    return true;
}
