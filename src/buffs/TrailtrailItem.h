#pragma once
// The dotted trail on the trail node: after a launch, one dot per physics step at the flying ball,
// up to 100. The dots are the node's first 100 children, laid again from the first at each launch;
// nothing is made while a ball flies.

#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

class TrailtrailItem : public Behaviour
{
    TS_BEHAVIOUR(TrailtrailItem)
  public:
    static constexpr int kDotCount = 100;

    void OnStartOribitTrajectory();
    void OnEndTrail();
    // Dots laid since the last launch.
    int LaidDots() const { return idx; }
    // Each dot of the pool; filled before the first frame (empty when the node has too few children).
    const std::vector<Node*>& Dots() const { return Orbit_trajectory; }

    // Children of this node.
    std::vector<Node*> Orbit_trajectory;
    int idx = 0;
    bool m_bEnableStartRoutine = true;
    std::string FuctionOribit = "OribitTrajectory";

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    bool FillDots();
    void HideDots();
    Routine OribitTrajectory();
};
