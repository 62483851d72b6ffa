#pragma once
// An on/off switch: a click (or Space, Enter or the pad's South button with the key focus) flips
// it; `m_Checkmark` shows while on.

#include "engine/Behaviour.h"
#include "engine/Delegate.h"

class Node;

class UIToggle : public Behaviour
{
    TS_BEHAVIOUR(UIToggle)
  public:
    bool IsOn() const { return m_bIsOn; }
    // Listeners hear of a change only.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Delegate<>& OnValueChanged() { return m_onValueChanged; }

    bool m_bIsOn = false;
    bool m_bInteractable = true;
    Node* m_Checkmark = nullptr;

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

  protected:
    void Start() override { Refresh(); }
    void Update() override;

  private:
    void Refresh();
    Delegate<> m_onValueChanged;
};
