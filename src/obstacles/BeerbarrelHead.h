#pragma once
// The barrel's lid: a ball dropping into its trigger area breaks the barrel, broken or not.

#include "engine/Behaviour.h"
#include "engine/Object.h"

class Beerbarrel;

class BeerbarrelHead : public Behaviour
{
    TS_BEHAVIOUR(BeerbarrelHead)
  public:
    Beerbarrel* m_Beerbarrel = nullptr; // the barrel of this lid's own tree

  protected:
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

  private:
    // The lid turning loose renews its contacts: the ball that broke it leaves and enters again one
    // step later without having moved. That is not a new entry.
    Handle<Collider2D> m_LeftBall;
    double m_dLeftAt = 0.0;
};
