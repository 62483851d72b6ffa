#pragma once
// A backdrop inside a window that covers the whole screen, not just its window: a dialog's dimmed
// background. Its rectangle is laid out over the canvas every frame it shows, so it follows a
// window that is resized or turned while the dialog is up.

#include "engine/Behaviour.h"

class ScreenCover : public Behaviour
{
    TS_BEHAVIOUR(ScreenCover)
  public:
    // Lays the rectangle over the whole canvas now.
    void Cover();

  protected:
    void OnEnable() override { Cover(); }
    void LateUpdate() override { Cover(); }
};
