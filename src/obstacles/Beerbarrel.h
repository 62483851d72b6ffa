#pragma once
// The stage's target barrel: whole until the first touch of a ball, a puzzle ball or a missile,
// then broken, and the stage's judgement is asked. Grows with the breakable obstacles: the lid,
// pieces, spear and smoke join it there.

#include "obstacles/IBeerbarrel.h"
#include "world/BrokenObject.h"

class Beerbarrel : public BrokenObject, public IBeerbarrel
{
    TS_BEHAVIOUR(Beerbarrel)
public:
    void OnBallCollsion(BallManager*) override { BrokeBeerbarrel(); }
    void OnObjectCollsion(DynamicObject*) override { BrokeBeerbarrel(); }
    void OnHomingmissleCollsion(DynamicObject*) override { BrokeBeerbarrel(); }
    bool OnCheckBallContract(Vector3 vPos) override;
    bool isBeerbarrelCombined() const override { return m_BrokenType == BrokenObjectType::CombinedObejct; }
    void BrokeBeerbarrel();

    float m_fPreBallDistance = 100.0f;

    void OnCollisionEnter2D(const Collision2D& contact) override;

protected:
    void OnDisable() override;
};
