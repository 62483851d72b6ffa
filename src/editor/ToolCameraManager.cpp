#include "editor/ToolCameraManager.h"

#include "editor/ToolCamera.h"
#include "engine/Debug.h"
#include "engine/ui/UISlider.h"

TS_REGISTER(ToolCameraManager, Behaviour,
            [](TypeBuilder<ToolCameraManager>& t)
            {
                t.Field("m_ToolCamera", &ToolCameraManager::m_ToolCamera)
                    .Field("m_CameraOrthographic", &ToolCameraManager::m_CameraOrthographic)
                    .Operation("OnCameraRatio", &ToolCameraManager::OnCameraRatio);
            })

void ToolCameraManager::Awake()
{
    m_lToolCamera = m_ToolCamera;
    if (m_lToolCamera == nullptr || m_CameraOrthographic == nullptr)
    {
        Debug::LogError("ToolCameraManager: m_ToolCamera or m_CameraOrthographic is not set");
        return;
    }
    m_CameraOrthographic->OnValueChanged().Add(this, &ToolCameraManager::OnCameraRatio);
}

void ToolCameraManager::OnCameraRatio()
{
    if (m_lToolCamera != nullptr && m_CameraOrthographic != nullptr)
    {
        m_lToolCamera->OnCameraRatioChange(m_CameraOrthographic->Value());
    }
}
