/*
 * Awake subscribes OnCameraRatio to the zoom slider, and each change then reads the slider's value
 * and hands it to the camera through the lToolCamera interface. With either reference missing,
 * Awake logs an error and subscribes nothing.
 */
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
    if (m_ToolCamera == nullptr || m_CameraOrthographic == nullptr)
    {
        Debug::LogError("ToolCameraManager: m_ToolCamera or m_CameraOrthographic is not set");
        return;
    }
    m_CameraOrthographic->OnValueChanged().Add(this, &ToolCameraManager::OnCameraRatio);
}

void ToolCameraManager::OnCameraRatio()
{
    // Checked again because this is also a registered operation, which doesn't depend on Awake
    // having succeeded.
    if (lToolCamera* camera = m_ToolCamera.Get(); camera != nullptr && m_CameraOrthographic != nullptr)
    {
        camera->OnCameraRatioChange(m_CameraOrthographic->Value());
    }
}
