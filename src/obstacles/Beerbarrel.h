#pragma once
// The stage's target barrel. Whole until the first touch of a ball, puzzle ball or missile; then
// the lid, pieces and spear fly off, smoke puffs up and the judgement is asked. Put back together
// whenever it is deactivated, so a barrel taken from the pool always starts whole.

#include "engine/Math.h"
#include "world/BrokenObject.h"
#include "world/IBeerbarrel.h"

#include <vector>

class Animator;
class CircleCollider2D;
class Rigidbody2D;

class Beerbarrel : public BrokenObject, public IBeerbarrel
{
    TS_BEHAVIOUR(Beerbarrel)
  public:
    void OnBallCollsion(BallManager*) override { BrokeBeerbarrel(); }
    void OnObjectCollsion(DynamicObject*) override { BrokeBeerbarrel(); }
    void OnHomingmissleCollsion(DynamicObject*) override { BrokeBeerbarrel(); }

    bool OnCheckBallContract(Vector3 vPos) override;
    bool isBeerbarrelCombined() const override { return m_BrokenType == BrokenObjectType::CombinedObejct; }

    // No guard: the lid's trigger may run it again on a broken barrel, pushing everything again.
    void BrokeBeerbarrel();
    void OnSmokeEffectDisappear();

    // Parts of this barrel's own tree.
    std::vector<Rigidbody2D*> m_BrokenBodies;
    Rigidbody2D* m_BarrelHead = nullptr;
    Animator* m_BarrelEffect = nullptr;
    CircleCollider2D* m_CircleCollider = nullptr;
    Rigidbody2D* m_SpearBody = nullptr;
    Vector3 m_SpearPos;
    // Local positions: the pieces from 0, the lid at 3.
    std::vector<Vector3> m_BrokenStonepiece = std::vector<Vector3>(4);
    float m_fPreBallDistance = 0.0f;
    bool m_bInit = true;

  protected:
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnDisable() override;

  private:
    void OnSavePieces();
    void OnReassemble();

    // Turns as authored, kept beside the positions: flown pieces come back spinning otherwise.
    std::vector<Vector3> m_vPieceRotation = std::vector<Vector3>(4);
    Vector3 m_vSpearRotation;
};
