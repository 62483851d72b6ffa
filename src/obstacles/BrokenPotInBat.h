#pragma once
// A pot that wears down like a stone and, when it shatters, lets out the bat sitting inside it to
// fly the path its stage entry gave.

#include "engine/Math.h"
#include "obstacles/BreakableStone.h"
#include "world/IBrokenPotInBat.h"

#include <vector>

class CircleCollider2D;
class MummyBat;

class BrokenPotInBat : public BreakableStone, public IBrokenPotInBat
{
    TS_BEHAVIOUR(BrokenPotInBat)
  public:
    BrokenPotInBat()
        : BreakableStone(Rules{.bWorldPieces = false, .bSoundEveryContact = false, .bSixPieceTable = true})
    {
    }
    void OnInitObject() override;
    void OnSetHasMummyBat(const std::vector<Vector3>& vPoint) override { m_vBatMovingList = vPoint; }
    const std::vector<Vector3>& vBatMovingList() const { return m_vBatMovingList; }

    // Parts of this pot's own tree.
    CircleCollider2D* m_CircleCollider = nullptr;
    std::vector<Vector3> m_vBatMovingList;
    MummyBat* m_HasMummyBat = nullptr; // the bat inside the pot's own tree
    Color m_InitColor;

  protected:
    void OnSetColliders(bool enabled) override;
    void OnShattered() override;
    Color WholeColor() const override { return m_InitColor; }
    Color ShatteredColor() const override;
};
