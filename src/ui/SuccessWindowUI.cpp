#include "ui/SuccessWindowUI.h"

#include "ui/UIAtiveManager.h"

TS_REGISTER(SuccessWindowUI, UIManager,
            [](TypeBuilder<SuccessWindowUI>& t)
            { t.Operation("OnSucceessWindowOpen", &SuccessWindowUI::OnSucceessWindowOpen); })

void SuccessWindowUI::OnInitUI()
{
    m_strUIName = std::string(kName);
    m_UIType = UIType::InGameWindowUIType;
}

void SuccessWindowUI::OnEnable()
{
    if (UIAtiveManager::Instance != nullptr)
    {
        UIAtiveManager::Instance->OnInitUIObjectList(GetNode());
    }
}

void SuccessWindowUI::OnSucceessWindowOpen()
{
    Show(true);
}
