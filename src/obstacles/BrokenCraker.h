#pragma once
// A cracker: the first touch of a ball or a multiple missile breaks it into four pieces. It reads its
// own contacts; a puzzle ball only bounces off.

#include "engine/Math.h"
#include "world/StaticObject.h"

#include <vector>

class BoxCollider2D;
class Rigidbody2D;

class BrokenCraker : public StaticObject
{
    TS_BEHAVIOUR(BrokenCraker)
  public:
    enum class CrakerType : int32_t
    {
        CombinedCraker = 0,
        BrokedCraker = 1,
    };

    void OnInitObject() override;
    void OnBrokeCraker();

    std::vector<Rigidbody2D*> m_BrokenBodies; // four pieces of this cracker's own tree
    std::vector<Vector3> m_BrokenCrakerpiece = std::vector<Vector3>(4);
    // On this node.
    BoxCollider2D* m_BoxCollider = nullptr;
    float fForce = 100.0f;
    CrakerType m_CrakerType = CrakerType::CombinedCraker;
    bool m_Init = true;

  protected:
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnDisable() override;

  private:
    std::vector<Vector3> m_vPieceRotation = std::vector<Vector3>(4);
};
