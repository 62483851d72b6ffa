#pragma once
// The physics panel's read-out: where the test ball is, how fast it goes and its gravity scale.

#include "engine/Behaviour.h"
#include "engine/Object.h"

class ToolObjectSimulation;
class UIText;

class EditorBallReadout : public Behaviour
{
    TS_BEHAVIOUR(EditorBallReadout)
  public:
    // The try-out tool, another panel: a handle; the text, a part of this read-out's own tree.
    Handle<ToolObjectSimulation> m_Simulation;
    UIText* m_Text = nullptr;

  protected:
    void Update() override;
};
