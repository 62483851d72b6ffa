#pragma once
// What the stones, the lollipop, the pot and the rock share: health that contacts wear down by the
// speed and mass of what hits them, a flash and a sprite step per damaging hit, and shattering into
// pieces at zero. A leaf says only how it differs (its Rules) and switches its own colliders.
//
// Lifecycle: the pool's first deactivation comes before any stage, so nothing is put back until the
// pieces have been saved once; OnInitObject saves them (world ones every stage, local ones once);
// every later deactivation puts the object back together.

#include "data/GameEnums.h"
#include "engine/Math.h"
#include "world/StaticObject.h"

#include <string>
#include <vector>

class Rigidbody2D;
class SpriteRenderer;
struct Color;

class BreakableStone : public StaticObject
{
    TS_BEHAVIOUR(BreakableStone)
  public:
    void OnInitObject() override;
    void OnBallCollsion(BallManager* BallObject) override;
    void OnObjectCollsion(DynamicObject* BallObject) override;

    // The damage rule for one contact with `body`.
    void OnCollsionFunction(Rigidbody2D* body);
    void OnHitDisappear();

    std::vector<Rigidbody2D*> m_BrokenBodies; // five pieces of this object's own tree
    std::vector<Vector3> m_BrokenStonepiece = std::vector<Vector3>(5);
    float m_fMaxHealth = 100.0f;
    float m_fHealth = 100.0f;
    StoneStateType m_StoneType = StoneStateType::A_Good_Stone;
    StoneSizeType m_StoneSizeType = StoneSizeType::NormalSize;
    std::vector<std::string> m_HitSprite;
    // A part of this stone's own tree.
    SpriteRenderer* m_HitRender = nullptr;
    std::vector<std::string> m_StoneSprite;
    float fForce = 100.0f;
    bool m_bInit = true; // pieces not saved yet

  protected:
    struct Rules
    {
        bool bAnyVelocityDamages = false; // else only a contact moving sideways does
        bool bWorldPieces = true;         // saved in world axes at every stage; else locally, once
        bool bSoundEveryContact = true;   // else only when shattering
        bool bSixPieceTable = false;
        bool bPuzzleBallShatters = false;
    };

    BreakableStone() = default;
    explicit BreakableStone(Rules rules) : m_Rules(rules) {}

    virtual void OnSetColliders(bool enabled) = 0;
    // After the pieces flew and the colliders went off.
    virtual void OnShattered() {}
    virtual Color WholeColor() const;
    virtual Color ShatteredColor() const;

    // Pieces saved, health full, overlay hidden: the stage set-up short of registering.
    void OnInitPieces();
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnDisable() override;
    void OnPlaySound(size_t clip);
    static Rigidbody2D* BodyOf(DynamicObject* object);
    // Takes a puzzle ball off the stage.
    static void OnTakePuzzleBall(Rigidbody2D* body);

  private:
    float OnDamage(const Rigidbody2D& body) const;
    void OnChangeSprite();
    void OnShatter();
    const std::string* StoneSprite(size_t i) const;
    const std::string* HitSprite(size_t i) const;

    Rules m_Rules;
    std::vector<Vector3> m_vPieceRotation = std::vector<Vector3>(5);
};
