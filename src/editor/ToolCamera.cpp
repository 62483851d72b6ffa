#include "editor/ToolCamera.h"

#include "engine/Camera.h"

TS_REGISTER(ToolCamera, Behaviour,
            [](TypeBuilder<ToolCamera>& t)
            { t.Field("fMapPixel", &ToolCamera::fMapPixel).Field("fCameraSize", &ToolCamera::fCameraSize); })

void ToolCamera::Start()
{
    fCameraSize = fMapPixel.y * 0.01f * 0.5f;
    if (Camera* cam = Camera::Main())
    {
        cam->SetOrthographicSize(fCameraSize);
    }
}

void ToolCamera::OnCameraRatioChange(float Value)
{
    if (Camera* cam = Camera::Main())
    {
        cam->SetOrthographicSize(fCameraSize * Value);
    }
}
