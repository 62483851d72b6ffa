#include "ui/UIFindManager.h"

#include "engine/Node.h"

#include "ui/UIManager.h"

TS_REGISTER(UIFindManager, Behaviour, [](TypeBuilder<UIFindManager>& t) { t.Field("m_TouchInputStopUI", &UIFindManager::m_TouchInputStopUI); })

UIFindManager::UIFindManager()
{
    if (instance == nullptr)
    {
        instance = this;
    }
}

UIFindManager::~UIFindManager()
{
    if (instance == this)
    {
        instance = nullptr;
    }
}

void UIFindManager::OnInit(UIManager* FindObject, UIType _UIType, const std::string& ObjectType)
{
    m_ObjectDictionary[_UIType][ObjectType] = FindObject;
}

UIManager* UIFindManager::OnFindUIObject(UIType _UIType, std::string_view ObjectType) const
{
    auto group = m_ObjectDictionary.find(_UIType);
    if (group == m_ObjectDictionary.end())
    {
        return nullptr;
    }
    auto it = group->second.find(ObjectType);
    return it == group->second.end() ? nullptr : it->second.Get();
}

void UIFindManager::OnInGameUIAtive(bool bAtive)
{
    m_bInGameUI = bAtive;
    ++m_iInGameUIAtiveCount;
}

bool UIFindManager::OnPlayerIsEnalbeTouchInput() const
{
    for (Node* n : m_TouchInputStopUI)
    {
        if (n != nullptr && n->ActiveInHierarchy())
        {
            return false;
        }
    }
    return true;
}
