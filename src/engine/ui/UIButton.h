#pragma once
// A button: a click on its node (pressed and released over it) runs `onClick`.
// While pressed its image is tinted darker.

#include "engine/Behaviour.h"
#include "engine/Delegate.h"

class UIImage;

class UIButton : public Behaviour
{
    TS_BEHAVIOUR(UIButton)
  public:
    Delegate<>& OnClick() { return m_onClick; }
    bool Interactable() const { return m_bInteractable; }
    void SetInteractable(bool on) { m_bInteractable = on; }
    bool IsPressed() const { return m_pressed; }
    // What a click does, callable from code and tests.
    void Click();

    bool m_bInteractable = true;
    Color m_PressedTint{0.8f, 0.8f, 0.8f, 1.0f};

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

  protected:
    void OnDisable() override;

  private:
    void SetPressed(bool pressed);
    Delegate<> m_onClick;
    bool m_pressed = false;
    Color m_savedColor;
};
