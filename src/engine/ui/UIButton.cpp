/*
 * Turns pointer events into a click delegate and a pressed tint, with SetPressed as the one place
 * that changes the pressed state and the image's colour.
 */
#include "engine/ui/UIButton.h"

#include "engine/Node.h"
#include "engine/ui/UIImage.h"

TS_REGISTER(
    UIButton, Behaviour,
    [](TypeBuilder<UIButton>& t)
    { t.Field("interactable", &UIButton::m_bInteractable).Field("pressedTint", &UIButton::m_PressedTint); })

void UIButton::Click()
{
    if (m_bInteractable && IsActiveAndEnabled())
    {
        m_onClick.Invoke();
    }
}

void UIButton::SetPressed(bool pressed)
{
    // A repeated press would save the tinted colour as the original, and a release without a press
    // would paint m_savedColor before anything was saved in it.
    if (m_pressed == pressed)
    {
        return;
    }
    m_pressed = pressed;
    if (UIImage* image = GetNode()->GetComponent<UIImage>())
    {
        if (pressed)
        {
            m_savedColor = image->GetColor();
            image->SetColor({m_savedColor.r * m_PressedTint.r, m_savedColor.g * m_PressedTint.g,
                             m_savedColor.b * m_PressedTint.b, m_savedColor.a * m_PressedTint.a});
        }
        else
        {
            image->SetColor(m_savedColor);
        }
    }
}

void UIButton::OnPointerDown(const PointerEvent&)
{
    if (m_bInteractable)
    {
        SetPressed(true);
    }
}

void UIButton::OnPointerUp(const PointerEvent&)
{
    // Not tied to m_bInteractable, so a button switched off while held still gets its colour back.
    SetPressed(false);
}
void UIButton::OnPointerExit(const PointerEvent&)
{
    SetPressed(false);
}
void UIButton::OnPointerClick(const PointerEvent&)
{
    Click();
}
void UIButton::OnDisable()
{
    SetPressed(false);
}
