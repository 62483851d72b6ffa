/*
 * Keeps an on/off state that a click or the Accept action flips through SetIsOn, which switches
 * the checkmark node before it tells listeners, while a pointer press only takes the key focus.
 */
#include "engine/ui/UIToggle.h"

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/UIKeyFocus.h"

TS_REGISTER(UIToggle, Behaviour,
            [](TypeBuilder<UIToggle>& t)
            {
                t.Field("isOn", &UIToggle::m_bIsOn)
                    .Field("interactable", &UIToggle::m_bInteractable)
                    .Field("checkmark", &UIToggle::m_Checkmark);
            })

void UIToggle::SetIsOnWithoutNotify(bool on)
{
    m_bIsOn = on;
    Refresh();
}

void UIToggle::SetIsOn(bool on)
{
    // Worked out before the state is overwritten, since afterwards the two would be equal.
    const bool changed = on != m_bIsOn;
    SetIsOnWithoutNotify(on);
    if (changed)
    {
        m_onValueChanged.Invoke();
    }
}

void UIToggle::OnPointerDown(const PointerEvent&)
{
    UIKeyFocus::Set(this);
}

void UIToggle::OnPointerClick(const PointerEvent&)
{
    if (m_bInteractable)
    {
        SetIsOn(!m_bIsOn);
    }
}

void UIToggle::Update()
{
    if (m_bInteractable && UIKeyFocus::Reads(this) && Input::GetNav(NavAction::Accept))
    {
        SetIsOn(!m_bIsOn);
    }
}

void UIToggle::Refresh()
{
    if (m_Checkmark != nullptr)
    {
        m_Checkmark->SetActive(m_bIsOn);
    }
}
