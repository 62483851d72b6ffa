#include "ui/UIManager.h"

#include "engine/Node.h"
#include "ui/UIFindManager.h"

TS_REGISTER(UIManager, Behaviour,
            [](TypeBuilder<UIManager>& t)
            { t.Field("m_UIType", &UIManager::m_UIType).Field("m_strUIName", &UIManager::m_strUIName).Field("m_vResolutionPos", &UIManager::m_vResolutionPos); })

void UIManager::Start()
{
    OnInitUI();
    if (m_strUIName.empty())
    {
        m_strUIName = GetNode()->Name();
    }
    if (UIFindManager::instance != nullptr)
    {
        UIFindManager::instance->OnInit(this, m_UIType, m_strUIName);
    }
    OnAdjustResolution();
}

void UIManager::Show(bool shown)
{
    GetNode()->SetActive(shown);
}

bool UIManager::IsShown() const
{
    return GetNode()->ActiveSelf();
}
