#include "ui/PauseWindowUI.h"

TS_REGISTER(PauseWindowUI, UIManager,
            [](TypeBuilder<PauseWindowUI>& t)
            { t.Operation("OnChangeAudioSprite", &PauseWindowUI::OnChangeAudioSprite); })
