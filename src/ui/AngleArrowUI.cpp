/*
 * Turns the aiming arrow and the power bar as one, and keeps the bar sitting on the arrow's tip.
 * OnChangeAngle stores the angle, applies it to both nodes and remembers the bar it found.
 * LateUpdate then works out the tip from that angle and moves the bar there. Until the first angle
 * change has found a bar, the placing step has nothing to move.
 */
#include "ui/AngleArrowUI.h"

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "ui/CanvasPlacement.h"
#include "ui/PowerArrowUI.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"

#include <cmath>

TS_REGISTER(AngleArrowUI, BallUIManager,
            [](TypeBuilder<AngleArrowUI>& t)
            {
                t.Field("m_ArrowTransform", &AngleArrowUI::m_ArrowTransform)
                    .Field("m_BallPowerUI", &AngleArrowUI::m_BallPowerUI);
            })

void AngleArrowUI::OnInitUI()
{
    m_strUIName = std::string(kName);
    m_UIType = UIType::BallUIType;
    // A picture already assigned is kept; otherwise the one on the turning node is used.
    if (m_UIImg == nullptr && m_ArrowTransform != nullptr)
    {
        m_UIImg = m_ArrowTransform->GetComponent<UIImage>();
    }
}

void AngleArrowUI::OnEnable()
{
    if (m_ArrowTransform != nullptr)
    {
        m_ArrowTransform->SetActive(true);
    }
}

void AngleArrowUI::OnDisable()
{
    if (m_ArrowTransform != nullptr)
    {
        m_ArrowTransform->SetActive(false);
    }
}

void AngleArrowUI::OnChangeAngle(float fAngle)
{
    m_Angle = {0.0f, 0.0f, fAngle};
    if (m_ArrowTransform != nullptr)
    {
        m_ArrowTransform->SetEulerAngles(m_Angle);
    }
    if (StageContext::UIRegistry() != nullptr)
    {
        // The bar is looked up by name on each change, so its rotation follows even while the
        // handle is empty. If the cast fails the handle stays empty and the next change tries
        // again.
        if (UIManager* power = StageContext::UIRegistry()->OnFindUIObject(UIType::BallUIType, m_BallPowerUI))
        {
            power->GetNode()->SetEulerAngles(m_Angle);
            if (m_PowerBar == nullptr)
            {
                m_PowerBar = Handle<PowerArrowUI>(dynamic_cast<PowerArrowUI*>(power));
            }
        }
    }
}

Vector2 AngleArrowUI::TipWorldPosition() const
{
    // With no child to mark the tip, the launcher's own point stands in for it.
    if (m_ArrowTransform == nullptr || m_ArrowTransform->ChildCount() == 0)
    {
        return WorldPosition();
    }
    const UIRect* arrow = m_ArrowTransform->GetComponent<UIRect>();
    const UIRect* tip = m_ArrowTransform->Child(0)->GetComponent<UIRect>();
    if (arrow == nullptr || tip == nullptr)
    {
        return WorldPosition();
    }
    // Rectangles are laid out unturned: turn the tip's offset about the arrow's pivot ourselves.
    const Vector2 axis = CanvasPlacement::PivotOf(*arrow);
    const Vector2 offset = CanvasPlacement::PivotOf(*tip) - axis;
    // Example: an offset of (100, 0) at 90 degrees becomes (0, 100), so a tip right of the pivot
    // ends up straight above it.
    const float rad = m_ArrowTransform->EulerAngles().z * Mathf::Deg2Rad;
    const Vector2 turned{offset.x * std::cos(rad) - offset.y * std::sin(rad),
                         offset.x * std::sin(rad) + offset.y * std::cos(rad)};
    // Without a main camera or a canvas there is no conversion, and the launcher's point is used.
    return CanvasPlacement::CanvasToWorld(*arrow, axis + turned).value_or(WorldPosition());
}

void AngleArrowUI::LateUpdate()
{
    BallUIManager::LateUpdate(); // the arrow first: the tip is read from where it is now
    KeepPowerBarOnTip();
}

void AngleArrowUI::KeepPowerBarOnTip()
{
    // The bar is the one the last turn of the arrow turned with it.
    PowerArrowUI* bar = m_PowerBar.Get();
    const Camera* camera = bar != nullptr && bar->GetNode()->ActiveSelf() ? Camera::Main() : nullptr;
    if (camera == nullptr)
    {
        // Forgetting the last placement makes a bar that is shown again go to the tip at once,
        // even if nothing else has changed meanwhile.
        m_TipMemo.placed = false;
        return;
    }
    // Whatever moves the tip on the screen or in the world at run time must be listed here and
    // compared below, or the bar would lag behind it.
    const TipMemo now{camera->GetNode()->Position(),
                      camera->OrthographicSize(),
                      Screen::Width(),
                      Screen::Height(),
                      WorldPosition(),
                      m_Angle.z,
                      true};
    const TipMemo& last = m_TipMemo;
    if (last.placed && now.camera == last.camera && now.size == last.size && now.width == last.width &&
        now.height == last.height && now.world == last.world && now.angle == last.angle)
    {
        return; // nothing the tip depends on has moved
    }
    m_TipMemo = now;
    bar->SetWorldPosition(TipWorldPosition());
}
