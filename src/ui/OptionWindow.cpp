#include "ui/OptionWindow.h"

TS_REGISTER(OptionWindow, UIManager,
            [](TypeBuilder<OptionWindow>& t)
            { t.Operation("OnChangeAudioSprite", &OptionWindow::OnChangeAudioSprite); })
