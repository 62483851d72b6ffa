#pragma once
// The editor's trying-out panel: obstacle and ball templates are picked from two lists, obstacle
// copies are added at the origin, and one ball copy hangs there until it is dropped under gravity;
// reset brings the ball back and every obstacle to the origin. The copies live while the panel is
// active.

#include "engine/Behaviour.h"

#include <string>
#include <vector>

class Node;
class NodeTemplate;
class UIButton;
class UIDropdown;
class UIImage;

class ToolObjectSimulation : public Behaviour
{
    TS_BEHAVIOUR(ToolObjectSimulation)
  public:
    void OnInitDropDown();
    void OnObjectDropdownImg();
    void OnBallDropdownImg();
    void OnAddObstructionObject();
    void OnSimulationButton();
    void OnReturnButton();

    // Parts of this tool's own tree, and templates the template cache keeps for the whole run.
    UIDropdown* m_ObjectDropdown = nullptr;
    UIImage* m_ObjectImg = nullptr;
    UIDropdown* m_BallDropdown = nullptr;
    UIImage* m_BallImg = nullptr;
    UIButton* m_AddButton = nullptr;
    UIButton* m_SimulationButton = nullptr;
    UIButton* m_ReturnButton = nullptr;
    std::vector<const NodeTemplate*> m_Objects;
    std::vector<const NodeTemplate*> m_BallObjects;
    std::vector<Handle<Node>> m_ObstructionObject;
    Handle<Node> m_BallObject;
    // Where the templates are found: a theme's obstacles, and the player's balls.
    std::string m_strObjectFolder = "0Stage/Object";
    std::string m_strBallFolder = "Player/Ball";

  protected:
    void Awake() override;
    void OnEnable() override { OnInitDropDown(); }
    void OnDisable() override;

  private:
    void AddCopyOfChosen();
};
