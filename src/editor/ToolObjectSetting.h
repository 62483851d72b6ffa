#pragma once
// The editor's object settings: a list of object menus (one panel shown at a time) and a toggle
// that shows the physics panel while it is on.

#include "engine/Behaviour.h"

#include <vector>

class Node;
class UIDropdown;
class UIToggle;

class ToolObjectSetting : public Behaviour
{
    TS_BEHAVIOUR(ToolObjectSetting)
  public:
    void OnChangeObjectMenu();
    void OnTogglePhysics();

    // Parts of this tool's own tree.
    UIDropdown* m_ObjectDropdown = nullptr;
    std::vector<Node*> m_ObjectsMenu;
    UIToggle* m_PhysicsToggle = nullptr;
    Node* m_PhysicsObject = nullptr;

  protected:
    void Awake() override;
    void Start() override
    {
        OnChangeObjectMenu();
        OnTogglePhysics();
    }
};
