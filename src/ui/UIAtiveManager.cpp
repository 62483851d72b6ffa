/*
 * Looks the given node up in its list: a new one is appended and nothing else changes, while a
 * known one switches off the other listed nodes that still exist.
 */
#include "ui/UIAtiveManager.h"

#include "engine/Node.h"

#include <algorithm>

TS_REGISTER(UIAtiveManager, Behaviour, [](TypeBuilder<UIAtiveManager>&) {})

void UIAtiveManager::OnInitUIObjectList(Node* AtiveObject)
{
    if (AtiveObject == nullptr)
    {
        return;
    }
    const Handle<Node> shown(AtiveObject);
    if (std::find(m_UIObjectList.begin(), m_UIObjectList.end(), shown) == m_UIObjectList.end())
    {
        m_UIObjectList.push_back(shown);
        return;
    }
    for (const Handle<Node>& other : m_UIObjectList)
    {
        if (other != shown && other)
        {
            other->SetActive(false);
        }
    }
}
