#include "ui/PauseWindowUI.h"

#include "engine/Time.h"
#include "engine/ui/UIButton.h"
#include "ui/UIAtiveManager.h"
#include "ui/UIFindManager.h"

TS_REGISTER(PauseWindowUI, UIManager,
            [](TypeBuilder<PauseWindowUI>& t)
            {
                t.Field("m_PauseWindowButton", &PauseWindowUI::m_PauseWindowButton)
                    .Operation("OnChangeAudioSprite", &PauseWindowUI::OnChangeAudioSprite)
                    .Operation("OnContinueButtonClick", &PauseWindowUI::OnContinueButtonClick);
            })

void PauseWindowUI::OnInitUI()
{
    m_strUIName = std::string(kName);
    m_UIType = UIType::InGameWindowUIType;
    for (UIButton* button : m_PauseWindowButton)
    {
        if (UIFindManager::instance != nullptr)
        {
            UIFindManager::instance->OnAddClickSound(button);
        }
    }
    if (!m_PauseWindowButton.empty() && m_PauseWindowButton[0] != nullptr)
    {
        m_PauseWindowButton[0]->OnClick().Add(this, &PauseWindowUI::OnContinueButtonClick);
    }
}

void PauseWindowUI::OnEnable()
{
    if (UIAtiveManager::Instance != nullptr)
    {
        UIAtiveManager::Instance->OnInitUIObjectList(GetNode());
    }
}

void PauseWindowUI::OnDisable()
{
    Time::SetTimeScale(1.0f);
}

void PauseWindowUI::OnContinueButtonClick()
{
    Show(false);
    Time::SetTimeScale(1.0f);
}
