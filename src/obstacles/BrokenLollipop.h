#pragma once
// A lollipop: worn down like a stone, but silent until it shatters into its pieces.

#include "obstacles/BreakableStone.h"

class CircleCollider2D;

class BrokenLollipop : public BreakableStone
{
    TS_BEHAVIOUR(BrokenLollipop)
  public:
    BrokenLollipop()
        : BreakableStone(Rules{.bWorldPieces = false, .bSoundEveryContact = false, .bSixPieceTable = true})
    {
    }

    // A part of this object's own tree.
    CircleCollider2D* m_CircleCollider = nullptr;

  protected:
    void OnSetColliders(bool enabled) override;
    void OnShattered() override { OnPlaySound(1); }
};
