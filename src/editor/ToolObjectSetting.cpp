/*
 * Connects a dropdown to a set of menu panels and a toggle to the physics panel. Awake subscribes
 * the two handlers, and Start runs both once so the panels agree with the controls from the
 * beginning. Each handler reads its control's current state, so calling it again without a change
 * does no harm.
 */
#include "editor/ToolObjectSetting.h"

#include "editor/ToolMenuManager.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIToggle.h"

TS_REGISTER(ToolObjectSetting, Behaviour,
            [](TypeBuilder<ToolObjectSetting>& t)
            {
                t.Field("m_ObjectDropdown", &ToolObjectSetting::m_ObjectDropdown)
                    .Field("m_ObjectsMenu", &ToolObjectSetting::m_ObjectsMenu)
                    .Field("m_PhysicsToggle", &ToolObjectSetting::m_PhysicsToggle)
                    .Field("m_PhysicsObject", &ToolObjectSetting::m_PhysicsObject)
                    .Operation("OnChangeObjectMenu", &ToolObjectSetting::OnChangeObjectMenu)
                    .Operation("OnTogglePhysics", &ToolObjectSetting::OnTogglePhysics);
            })

void ToolObjectSetting::Awake()
{
    // Both controls are required: if one is missing, neither gets its handler.
    if (m_ObjectDropdown == nullptr || m_PhysicsToggle == nullptr)
    {
        Debug::LogError("ToolObjectSetting: m_ObjectDropdown or m_PhysicsToggle is not set");
        return;
    }
    m_ObjectDropdown->OnValueChanged().Add(this, &ToolObjectSetting::OnChangeObjectMenu);
    m_PhysicsToggle->OnValueChanged().Add(this, &ToolObjectSetting::OnTogglePhysics);
}

void ToolObjectSetting::OnChangeObjectMenu()
{
    if (m_ObjectDropdown != nullptr)
    {
        ShowOnlyPanel(m_ObjectsMenu, m_ObjectDropdown->Value());
    }
}

void ToolObjectSetting::OnTogglePhysics()
{
    // The physics panel is not checked in Awake, so without one the toggle simply has no effect
    // here.
    if (m_PhysicsObject != nullptr && m_PhysicsToggle != nullptr)
    {
        m_PhysicsObject->SetActive(m_PhysicsToggle->IsOn());
    }
}
