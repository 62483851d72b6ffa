/*
 * Awake subscribes OnAtiveObject to the dropdown, and Start calls it once so the panels match the
 * list before the first change. The switching itself is in the free function ShowOnlyPanel, which
 * ToolObjectSetting uses too.
 */
#include "editor/ToolMenuManager.h"

#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/ui/UIDropdown.h"

TS_REGISTER(ToolMenuManager, Behaviour,
            [](TypeBuilder<ToolMenuManager>& t)
            {
                t.Field("m_MenuDropdown", &ToolMenuManager::m_MenuDropdown)
                    .Field("m_MenuObject", &ToolMenuManager::m_MenuObject)
                    .Operation("OnAtiveObject", &ToolMenuManager::OnAtiveObject);
            })

void ShowOnlyPanel(const std::vector<Node*>& panels, int index)
{
    for (size_t i = 0; i < panels.size(); ++i)
    {
        // An empty slot is skipped but still counts, so later panels keep their index.
        if (panels[i] != nullptr)
        {
            // Compared as int, so a negative index matches no panel and hides them all.
            panels[i]->SetActive(static_cast<int>(i) == index);
        }
    }
}

void ToolMenuManager::Awake()
{
    if (m_MenuDropdown == nullptr)
    {
        Debug::LogError("ToolMenuManager: m_MenuDropdown is not set");
        return;
    }
    m_MenuDropdown->OnValueChanged().Add(this, &ToolMenuManager::OnAtiveObject);
}

void ToolMenuManager::OnAtiveObject()
{
    if (m_MenuDropdown != nullptr)
    {
        ShowOnlyPanel(m_MenuObject, m_MenuDropdown->Value());
    }
}
