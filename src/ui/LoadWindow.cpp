#include "ui/LoadWindow.h"

#include "engine/ui/UIButton.h"
#include "ui/UIFindManager.h"

TS_REGISTER(LoadWindow, UIManager,
            [](TypeBuilder<LoadWindow>& t) {
                t.Field("m_LoadWindow", &LoadWindow::m_LoadWindow)
                    .Operation("OnButtonInit", &LoadWindow::OnButtonInit);
            })

void LoadWindow::OnInitUI()
{
    NameAfterNode(UIType::InGameWindowUIType);
    for (UIButton* button : m_LoadWindow)
    {
        if (button == nullptr)
        {
            continue;
        }
        if (UIFindManager::instance != nullptr)
        {
            UIFindManager::instance->OnAddClickSound(button);
        }
        button->OnClick().Add(this, &LoadWindow::OnHide);
    }
    Invoke("OnButtonInit", 1.0f);
}

void LoadWindow::OnButtonInit()
{
    if (m_bBound || m_LoadWindow.empty() || m_LoadWindow[0] == nullptr)
    {
        return;
    }
    m_bBound = true;
    m_LoadWindow[0]->OnClick().Add(this, &LoadWindow::OnConfirm);
}

void LoadWindow::OnConfirm()
{
    if (UIFindManager::instance != nullptr)
    {
        if (UIManager* option = UIFindManager::instance->OnFindUIObject(UIType::MenuUIType, "OptionWindow"))
        {
            option->CallOperation("OnGotoCloudLoad");
        }
    }
}
