/*
 * Turns contacts into lost health, and lost health into a flash, a new sprite or a shatter. A
 * collision is dispatched to the ball or object handler; both find the body and pass it to
 * OnCollsionFunction, which measures the damage and then either shatters the stone or advances its
 * look by one step. m_StoneType carries the progress between contacts and closes the stone to
 * further damage once shattered. OnInitObject has to run before a stage and OnDisable after it,
 * since the second writes back the piece poses the first saved.
 */
#include "obstacles/BreakableStone.h"

#include "data/StaticData.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "launch/BallManager.h"
#include "launch/PuzzleBallObject.h"
#include "obstacles/BrokenPieceTable.h"
#include "obstacles/BrokenPieces.h"
#include "obstacles/ObstacleContact.h"

#include <algorithm>

TS_REGISTER(BreakableStone, StaticObject,
            [](TypeBuilder<BreakableStone>& t)
            {
                t.Field("m_BrokenBodies", &BreakableStone::m_BrokenBodies)
                    .Field("m_fMaxHealth", &BreakableStone::m_fMaxHealth)
                    .Field("m_StoneSizeType", &BreakableStone::m_StoneSizeType)
                    .Field("m_HitSprite", &BreakableStone::m_HitSprite)
                    .Field("m_HitRender", &BreakableStone::m_HitRender)
                    .Field("m_StoneSprite", &BreakableStone::m_StoneSprite)
                    .Field("fForce", &BreakableStone::fForce)
                    .Operation("OnHitDisappear", &BreakableStone::OnHitDisappear);
            })

namespace
{
constexpr Color Clear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Color Flash{1.0f, 1.0f, 1.0f, 0.5f};
constexpr float FlashSeconds = 0.05f;
constexpr size_t CrackClip = 0;
constexpr size_t ShatterClip = 1;
} // namespace

void BreakableStone::OnCollisionEnter2D(const Collision2D& collision)
{
    ObstacleContact::OnDispatch(this, collision.node,
                                {StaticData::BallTag, StaticData::PuzzleObject, StaticData::Multiplemissile});
}

Rigidbody2D* BreakableStone::BodyOf(DynamicObject* object)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    // Not every moving thing fills its body reference before its first frame.
    return object->PhysicsBody() != nullptr ? object->PhysicsBody()
                                            : object->GetNode()->GetComponent<Rigidbody2D>();
}

void BreakableStone::OnBallCollsion(BallManager* BallObject)
{
    OnCollsionFunction(BodyOf(BallObject));
}

void BreakableStone::OnObjectCollsion(DynamicObject* BallObject)
{
    OnCollsionFunction(BodyOf(BallObject));
}

void BreakableStone::OnInitObject()
{
    OnInitPieces();
    StaticObject::OnInitObject();
}

void BreakableStone::OnInitPieces()
{
    // World poses are taken anew each stage because the obstacle may stand elsewhere; local ones
    // hold wherever it stands. Clearing m_bInit is what lets OnDisable restore the pieces.
    if (m_Rules.bWorldPieces || m_bInit)
    {
        BrokenPieces::OnSave(m_BrokenBodies, m_BrokenStonepiece, m_vPieceRotation, m_Rules.bWorldPieces);
        m_bInit = false;
    }
    // The overlay's first sprite is put back here, as OnDisable resets the stone's own sprite but
    // not this one.
    if (const std::string* hit = HitSprite(0); hit != nullptr && m_HitRender != nullptr)
    {
        m_HitRender->SetSprite(*hit);
    }
    if (m_HitRender != nullptr)
    {
        m_HitRender->SetColor(Clear);
    }
    m_fHealth = m_fMaxHealth;
}

// Damage is speed times mass. In the sideways rule, v.x / n.x gives the speed back: velocity (3,
// 4) normalizes to (0.6, 0.8), 3 / 0.6 is 5, and a mass of 2 makes 10. A straight drop of (0, -8)
// has n.x at zero and does no damage, and the test also keeps the division from 0 / 0.
float BreakableStone::OnDamage(const Rigidbody2D& body) const
{
    const Vector2 v = body.Velocity();
    if (m_Rules.bAnyVelocityDamages)
    {
        return v.x != 0.0f || v.y != 0.0f ? v.Magnitude() * body.Mass() : 0.0f;
    }
    // Only a hit with some sideways motion wears a stone down: a ball dropped on it does not.
    const Vector2 n = v.Normalized();
    return n.x != 0.0f ? v.x / n.x * body.Mass() : 0.0f;
}

void BreakableStone::OnCollsionFunction(Rigidbody2D* body)
{
    // The colliders are off once shattered; a second report from the same step must not throw the
    // pieces again.
    if (body == nullptr || m_StoneType == StoneStateType::ShatteredStone)
    {
        return;
    }
    const float damage = OnDamage(*body);
    // A contact without damage gives no flash, though it still reaches the sound and sprite steps
    // below.
    if (damage > 0.0f && m_HitRender != nullptr)
    {
        m_HitRender->SetColor(Flash);
        Invoke("OnHitDisappear", FlashSeconds);
    }
    m_fHealth -= damage;
    // Overrides whatever health is left, and comes before the sound so that the shatter clip is
    // chosen.
    if (m_Rules.bPuzzleBallShatters && body->GetNode()->CompareTag(StaticData::PuzzleObject))
    {
        m_fHealth = 0.0f;
        OnTakePuzzleBall(body);
    }
    if (m_Rules.bSoundEveryContact)
    {
        OnPlaySound(m_fHealth <= 0.0f ? ShatterClip : CrackClip);
    }
    if (m_fHealth <= 0.0f)
    {
        OnShatter();
    }
    else
    {
        OnChangeSprite();
    }
}

void BreakableStone::OnTakePuzzleBall(Rigidbody2D* body)
{
    // Hiding it alone would leave a watched puzzle ball reporting "moving" for ever, and the stage
    // would never be judged: it is taken the way a stone takes it.
    if (auto* puzzle = body->GetNode()->GetComponent<PuzzleBallObject>())
    {
        puzzle->OnCollsionBrokenStone();
    }
    else
    {
        body->GetNode()->SetActive(false);
    }
}

void BreakableStone::OnHitDisappear()
{
    if (m_HitRender != nullptr)
    {
        m_HitRender->SetColor(Clear);
    }
}

// Moves at most one row per contact, even when the health has dropped past several limits. A big
// stone with a maximum of 100 has limits of 90, 50 and 25: a hit down to 20 gives
// littleBrokenStone, and the next two contacts that do not shatter it give QuarterBrokenStone and
// HafBrokenStone. A normal stone has the single step at 90 and keeps that look until it shatters.
void BreakableStone::OnChangeSprite()
{
    struct Step
    {
        StoneSizeType size;
        StoneStateType from;
        float healthShare; // of the maximum; negative: ten below it
        size_t stoneSprite;
        size_t hitSprite;
        StoneStateType to;
    };
    static constexpr Step Steps[] = {
        {StoneSizeType::NormalSize, StoneStateType::A_Good_Stone, -1.0f, 1, 1,
         StoneStateType::HafBrokenStone},
        {StoneSizeType::BigSize, StoneStateType::A_Good_Stone, -1.0f, 1, 0,
         StoneStateType::littleBrokenStone},
        {StoneSizeType::BigSize, StoneStateType::littleBrokenStone, 0.5f, 2, 0,
         StoneStateType::QuarterBrokenStone},
        {StoneSizeType::BigSize, StoneStateType::QuarterBrokenStone, 0.25f, 3, 1,
         StoneStateType::HafBrokenStone},
    };
    for (const Step& step : Steps)
    {
        if (step.size != m_StoneSizeType || step.from != m_StoneType)
        {
            continue;
        }
        const float limit = step.healthShare < 0.0f ? m_fMaxHealth - 10.0f : m_fMaxHealth * step.healthShare;
        if (m_fHealth > limit)
        {
            // One row at most fits a size and state, so the later ones need no look.
            return;
        }
        if (const std::string* sprite = StoneSprite(step.stoneSprite);
            sprite != nullptr && m_Renderer != nullptr)
        {
            m_Renderer->SetSprite(*sprite);
        }
        if (const std::string* hit = HitSprite(step.hitSprite); hit != nullptr && m_HitRender != nullptr)
        {
            m_HitRender->SetSprite(*hit);
        }
        // The state advances even when a sprite or renderer is absent, so the limits work without
        // artwork.
        m_StoneType = step.to;
        return;
    }
}

void BreakableStone::OnShatter()
{
    if (m_Renderer != nullptr)
    {
        m_Renderer->SetColor(ShatteredColor());
    }
    if (m_Rules.bSixPieceTable)
    {
        BrokenPieces::OnThrow(m_BrokenBodies, BrokenPieceTable::SixPieceAngles, fForce);
    }
    else
    {
        BrokenPieces::OnThrow(m_BrokenBodies, BrokenPieceTable::FivePieceAngles, fForce);
    }
    // Set before the two hooks, so a contact reported while they run is already ignored.
    m_StoneType = StoneStateType::ShatteredStone;
    OnSetColliders(false);
    OnShattered();
}

void BreakableStone::OnPlaySound(size_t clip)
{
    if (m_ObjectSound == nullptr)
    {
        return;
    }
    // With too few clips the source keeps the one it has and still plays.
    if (clip < m_AudioClips.size())
    {
        m_ObjectSound->SetClip(m_AudioClips[clip]);
    }
    m_ObjectSound->Play();
}

Color BreakableStone::WholeColor() const
{
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

// Transparent by default, leaving the flown pieces as the visible remains; a leaf can override it.
Color BreakableStone::ShatteredColor() const
{
    return Clear;
}

void BreakableStone::OnDisable()
{
    // A flash still pending would light the next stage's whole stone.
    CancelInvoke("OnHitDisappear");
    OnHitDisappear();
    if (m_Renderer != nullptr)
    {
        m_Renderer->SetColor(WholeColor());
    }
    // Before the first save the arrays hold no real poses, and restoring from them would overwrite
    // the authored layout.
    if (!m_bInit)
    {
        BrokenPieces::OnRestore(m_BrokenBodies, m_BrokenStonepiece, m_vPieceRotation, m_Rules.bWorldPieces);
    }
    if (const std::string* sprite = StoneSprite(0); sprite != nullptr && m_Renderer != nullptr)
    {
        m_Renderer->SetSprite(*sprite);
    }
    OnSetColliders(true);
    m_fHealth = m_fMaxHealth;
    m_StoneType = StoneStateType::A_Good_Stone;
}

const std::string* BreakableStone::StoneSprite(size_t i) const
{
    // A template short of sprites keeps showing its last one rather than reading past the end.
    return m_StoneSprite.empty() ? nullptr : &m_StoneSprite[std::min(i, m_StoneSprite.size() - 1)];
}

const std::string* BreakableStone::HitSprite(size_t i) const
{
    // The rock has a single overlay: every step shows it.
    return m_HitSprite.empty() ? nullptr : &m_HitSprite[std::min(i, m_HitSprite.size() - 1)];
}
