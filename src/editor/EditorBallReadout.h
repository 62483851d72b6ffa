#pragma once
// The physics panel's read-out: where the test ball is, how fast it goes and its gravity scale.

#include "engine/Behaviour.h"

class ToolObjectSimulation;
class UIText;

class EditorBallReadout : public Behaviour
{
    TS_BEHAVIOUR(EditorBallReadout)
  public:
    ToolObjectSimulation* m_Simulation = nullptr;
    UIText* m_Text = nullptr;

  protected:
    void Update() override;
};
