#pragma once
// The editor's menu list: shows the panel whose index the list holds and hides the others.

#include "engine/Behaviour.h"

#include <vector>

class Node;
class UIDropdown;

class ToolMenuManager : public Behaviour
{
    TS_BEHAVIOUR(ToolMenuManager)
  public:
    void OnAtiveObject();

    // Parts of this menu's own tree.
    UIDropdown* m_MenuDropdown = nullptr;
    std::vector<Node*> m_MenuObject;

  protected:
    void Awake() override;
    void Start() override { OnAtiveObject(); }
};

// Shows exactly the panel at `index` of `panels` (none for an index out of range).
void ShowOnlyPanel(const std::vector<Node*>& panels, int index);
