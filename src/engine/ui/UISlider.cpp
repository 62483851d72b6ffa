/*
 * Maps a pointer position or an arrow step to a value, and that value to the fill and handle.
 * Input goes through SetValue, which clamps, redraws and then notifies listeners if the stored
 * value differs. A press also takes the key focus that Update needs before it reads arrows.
 */
#include "engine/ui/UISlider.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIKeyFocus.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

TS_REGISTER(UISlider, Behaviour,
            [](TypeBuilder<UISlider>& t)
            {
                t.Field("minValue", &UISlider::m_fMinValue)
                    .Field("maxValue", &UISlider::m_fMaxValue)
                    .Field("value", &UISlider::m_fValue)
                    .Field("wholeNumbers", &UISlider::m_bWholeNumbers)
                    .Field("keyStep", &UISlider::m_fKeyStep)
                    .Field("fill", &UISlider::m_Fill)
                    .Field("handle", &UISlider::m_Handle);
            })

float UISlider::Clamp(float value) const
{
    // The limits may be given in reverse, while std::clamp needs them in order.
    const float lo = std::min(m_fMinValue, m_fMaxValue);
    const float hi = std::max(m_fMinValue, m_fMaxValue);
    // NaN would pass through std::clamp unchanged; infinities of either sign also end at the lower
    // limit.
    if (!std::isfinite(value))
    {
        value = lo;
    }
    value = std::clamp(value, lo, hi);
    return m_bWholeNumbers ? std::round(value) : value;
}

void UISlider::SetValueWithoutNotify(float value)
{
    m_fValue = Clamp(value);
    Refresh();
}

void UISlider::SetValue(float value)
{
    // Compared after clamping, so pushing further past a limit does not notify again.
    const float before = m_fValue;
    SetValueWithoutNotify(value);
    if (m_fValue != before)
    {
        m_onValueChanged.Invoke();
    }
}

float UISlider::NormalizedValue() const
{
    const float span = m_fMaxValue - m_fMinValue;
    // A reversed range works too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25. An empty
    // range gives 0 instead of dividing by zero.
    return span == 0.0f ? 0.0f : Mathf::Clamp01((m_fValue - m_fMinValue) / span);
}

void UISlider::FromPointer(const PointerEvent& e)
{
    const UIRect* track = GetNode()->GetComponent<UIRect>();
    if (track == nullptr)
    {
        return;
    }
    // Screen pixels, to match the pointer's position. On a track from 100 to 300, x = 150 gives
    // 0.25, or 2.5 in a range of 0 to 10.
    const CanvasRect r = track->ScreenRect();
    const float width = r.max.x - r.min.x;
    const float t = width > 0.0f ? Mathf::Clamp01((e.position.x - r.min.x) / width) : 0.0f;
    SetValue(m_fMinValue + t * (m_fMaxValue - m_fMinValue));
}

void UISlider::OnPointerDown(const PointerEvent& e)
{
    UIKeyFocus::Set(this);
    FromPointer(e);
}

void UISlider::OnDrag(const PointerEvent& e)
{
    FromPointer(e);
}

void UISlider::Update()
{
    if (!UIKeyFocus::Reads(this))
    {
        return;
    }
    // Left and right together cancel out.
    const int step = (Input::GetNav(NavAction::Right) ? 1 : 0) - (Input::GetNav(NavAction::Left) ? 1 : 0);
    if (step != 0)
    {
        float by = m_fKeyStep * (m_fMaxValue - m_fMinValue);
        // A small share could round to no movement: 0.05 of a range of 4 is 0.2, so the step is
        // raised to 1.
        if (m_bWholeNumbers)
        {
            by = std::max(1.0f, std::round(by));
        }
        SetValue(m_fValue + static_cast<float>(step) * by);
    }
}

void UISlider::Refresh()
{
    const float t = NormalizedValue();
    if (m_Fill != nullptr)
    {
        m_Fill->m_bFilled = true;
        m_Fill->m_eFillMethod = UIImage::FillMethod::Horizontal;
        m_Fill->SetFillAmount(t);
    }
    if (m_Handle != nullptr)
    {
        // The handle is anchored along the track: its anchors are the value's place on it.
        m_Handle->SetAnchorMin({t, m_Handle->m_vAnchorMin.y});
        m_Handle->SetAnchorMax({t, m_Handle->m_vAnchorMax.y});
    }
}
