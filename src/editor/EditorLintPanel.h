#pragma once
// The lint panel: checks the stage panel's layout when shown and on its button, lists what it found,
// and tints the pieces named red until the next check.

#include "editor/StageLint.h"
#include "engine/Behaviour.h"

#include <vector>

class Node;
class UIButton;
class UIText;

class EditorLintPanel : public Behaviour
{
    TS_BEHAVIOUR(EditorLintPanel)
  public:
    void OnCheckButton();
    const std::vector<StageLint::Fault>& Faults() const { return m_Faults; }

    // Parts of this panel's own tree.
    UIButton* m_CheckButton = nullptr;
    UIText* m_ListText = nullptr;

  protected:
    void Awake() override;
    void OnEnable() override { OnCheckButton(); }
    void OnDisable() override { Untint(); }

  private:
    void Untint();
    std::vector<StageLint::Fault> m_Faults;
    std::vector<Handle<Node>> m_Tinted;
};
