#pragma once
// The out-of-bounds area below and beside the play area: a ball that flies into it has ended its
// flight, just as if it had come to rest.

#include "engine/Behaviour.h"

class OutLineBar : public Behaviour
{
    TS_BEHAVIOUR(OutLineBar)

  protected:
    void OnTriggerEnter2D(Collider2D& other) override;
};
