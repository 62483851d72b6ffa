#pragma once
// The trajectory trail: put into effect between launches, it lays a new trail after every launch of
// the stage's balls and keeps the last one on screen until the stage ends.

#include "buffs/BuffItemObject.h"

class TrailtrailItem;

class OrbitTrajectory : public BuffItemObject
{
  public:
    explicit OrbitTrajectory(Node* relativeObject);

    bool OnInitBuffItem(bool isSpendItemBuff, bool bAniAtive) override;
    void OnStartItem() override;
    void OnEndItem() override;
    void OnForceQuit() override;

    TrailtrailItem* Trail() const { return m_OrbitTrajectory; }

  private:
    // Takes OnEndItem off the loader's BuffEnd and OnStartItem off every ball still waiting.
    void Unhook();

    TrailtrailItem* m_OrbitTrajectory = nullptr; // on m_RelativeObject, which the pool outlives
};
