#pragma once
// A thorn bush: pops a ball or missile on a solid touch or on entering its prickly area.

#include "obstacles/BallDestroyer.h"

class Thorn : public BallDestroyer
{
    TS_BEHAVIOUR(Thorn)
  protected:
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;
};
