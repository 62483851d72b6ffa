#pragma once
// Animation controllers: named states with clips, bool/trigger/float parameters driving
// transitions, clips that change sprite, scale, colour and collider size over time and fire
// events that call named operations on the node's behaviours. Advanced in frame step 6.

#include "engine/Behaviour.h"

class Animator : public Behaviour
{
    TS_BEHAVIOUR(Animator)
public:
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
