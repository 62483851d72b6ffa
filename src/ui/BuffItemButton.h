#pragma once
// On a button of the item drawer or the buff shop: while the pointer is on it the launch input is
// stopped, so a press on the button is never taken as aiming; lifting or leaving re-arms it.

#include "engine/Behaviour.h"

class BuffItemButton : public Behaviour
{
    TS_BEHAVIOUR(BuffItemButton)
  public:
    bool HandlesPointer() const override { return true; }
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
};
