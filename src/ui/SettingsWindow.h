#pragma once
// The settings window, opened from the option menu: one row per choice the player keeps across
// starts (PlayerSettings). A press on a row's button steps to the next value and applies it; the
// window applies the display choices through the frame loop, which watches PlayerSettings.

#include "ui/UIManager.h"

#include <string>
#include <vector>

class UIButton;
class UIText;

class SettingsWindow : public UIManager
{
    TS_BEHAVIOUR(SettingsWindow)
  public:
    enum Row
    {
        Fullscreen,
        VSync,
        FrameCap,
        FrameRate,
        MusicVolume,
        SoundVolume,
        Language,
        HazardShapes,
        SlowMotion,
        TextSize,
        RowCount,
    };

    void OnOpen();
    void OnClose();
    // Steps the row to its next value.
    void OnStep(Row row);
    // What the row's button reads now.
    std::string ValueText(Row row) const;

    // [row] the value buttons and their labels, in the order of Row; this window's own parts.
    std::vector<UIButton*> m_ValueButtons;
    std::vector<UIText*> m_ValueTexts;
    UIButton* m_CloseButton = nullptr;
    Handle<UIButton> m_OpenButton; // on the option menu, another window

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}

  private:
    template <int R> void OnRow() { OnStep(static_cast<Row>(R)); }
    void Refresh();
};
