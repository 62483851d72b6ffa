#pragma once
// The barrel's lid: a ball dropping into its trigger area breaks the barrel, broken or not.

#include "engine/Behaviour.h"

class Beerbarrel;

class BeerbarrelHead : public Behaviour
{
    TS_BEHAVIOUR(BeerbarrelHead)
  public:
    Beerbarrel* m_Beerbarrel = nullptr; // the barrel of this lid's own tree

  protected:
    void OnTriggerEnter2D(Collider2D& other) override;
};
