/*
 * Sizes the main camera from the map's height and pans this component's own node with the arrow
 * keys. Start works out fCameraSize, which OnCameraRatioChange then multiplies, so Start has to
 * come first.
 */
#include "editor/ToolCamera.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIKeyFocus.h"

TS_REGISTER(ToolCamera, Behaviour,
            [](TypeBuilder<ToolCamera>& t)
            {
                t.Field("fMapPixel", &ToolCamera::fMapPixel)
                    .Field("fCameraSize", &ToolCamera::fCameraSize)
                    .Field("m_fPanSpeed", &ToolCamera::m_fPanSpeed);
            })

void ToolCamera::Start()
{
    // A hundred pixels make one unit, and an orthographic size is half the view's height: 1440
    // pixels give 14.4 units and a size of 7.2.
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
        // Scales the starting size, not the current one, so repeated changes don't compound.
        cam->SetOrthographicSize(fCameraSize * Value);
    }
}

void ToolCamera::Update()
{
    // A press on the stage hands the keys back to the view.
    if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began &&
        !UIEventSystem::IsPointerOverUI())
    {
        UIKeyFocus::Clear();
    }
    // Tested after the press above, so a press that frees the keys lets the view pan in the same
    // frame.
    if (UIKeyFocus::Get() != nullptr || UIFocus::Active())
    {
        return; // the keys step the control pressed last, or walk the buttons
    }
    UIFocus::ClaimKeys();
    const float x = (Input::GetKey(KeyCode::RightArrow) ? 1.0f : 0.0f) -
                    (Input::GetKey(KeyCode::LeftArrow) ? 1.0f : 0.0f);
    const float y =
        (Input::GetKey(KeyCode::UpArrow) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::DownArrow) ? 1.0f : 0.0f);
    if (x != 0.0f || y != 0.0f)
    {
        Node* n = GetNode();
        const Vector3 p = n->Position();
        const float step = m_fPanSpeed * Time::DeltaTime();
        n->SetPosition({p.x + x * step, p.y + y * step, p.z});
    }
}
