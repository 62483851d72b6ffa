#include "ui/FailWindowUI.h"

#include "engine/Node.h"
#include "engine/ui/UIButton.h"
#include "ui/UIAtiveManager.h"
#include "ui/UIFindManager.h"

TS_REGISTER(FailWindowUI, UIManager,
            [](TypeBuilder<FailWindowUI>& t)
            { t.Field("m_FailWindowButton", &FailWindowUI::m_FailWindowButton); })

void FailWindowUI::OnInitUI()
{
    NameAfterNode(UIType::InGameWindowUIType);
    for (UIButton* button : m_FailWindowButton)
    {
        if (UIFindManager::instance != nullptr)
        {
            UIFindManager::instance->OnAddClickSound(button);
        }
    }
    bInit = true;
}

void FailWindowUI::OnEnable()
{
    if (UIAtiveManager::Instance != nullptr)
    {
        UIAtiveManager::Instance->OnInitUIObjectList(GetNode());
    }
    if (bInit)
    {
        m_FailDelegate.Invoke();
    }
}
