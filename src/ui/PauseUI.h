#pragma once
// The pause button. While the pointer is over it the launch input is stopped, so a press on it is
// never taken as aiming.

#include "ui/ButtonManager.h"

#include <string>

class PauseUI : public ButtonManager
{
    TS_BEHAVIOUR(PauseUI)
  public:
    std::string PauseWindowName = "PauseWindow";

    // Stops the game's time and shows the pause window, which lets time run again.
    void OnTimePause();

    bool HandlesPointer() const override { return true; }
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

  protected:
    // Escape pauses too, while the button is shown (that is, during a stage), and closes the window.
    void Update() override;
    void OnInitUI() override;
    void OnAdjustResolution() override { OnAdjustPositionbyResolutionRatio(); }

  private:
    bool ResultWindowShown() const;
    UIManager* PauseWindow() const;
};
