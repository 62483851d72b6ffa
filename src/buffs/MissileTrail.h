#pragma once
// The trail behind a missile: a ring of puffs laid one per physics step at the missile while it is
// active, each fading with its age. The puffs are made with the scene (children of a still node,
// so they stay where they were laid); nothing is made while the missile flies.

#include "engine/Behaviour.h"

#include <vector>

class Node;
class SpriteRenderer;

class MissileTrail : public Behaviour
{
    TS_BEHAVIOUR(MissileTrail)
  public:
    // The puffs, oldest first after a wrap; set in the scene.
    std::vector<Node*> m_Puffs;
    // Physics steps between two puffs.
    int m_iEverySteps = 1;
    // Opacity of the newest puff; the oldest fades to nothing.
    float m_fAlpha = 0.8f;

    void OnClearTrail();
    int LaidPuffs() const { return m_iLaid; }

  protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

  private:
    // On the puffs, in this item's own tree.
    std::vector<SpriteRenderer*> m_Renderers;
    int m_iNext = 0;
    int m_iLaid = 0;
    int m_iStep = 0;
};
