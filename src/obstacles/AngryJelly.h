#pragma once
// A jelly that swallows a ball or missile entering it; it has no solid side.

#include "obstacles/BallDestroyer.h"

class AngryJelly : public BallDestroyer
{
    TS_BEHAVIOUR(AngryJelly)
  protected:
    void OnTriggerEnter2D(Collider2D& other) override;
};
