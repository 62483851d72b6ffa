#pragma once
// Colliders: circle, box, capsule, polygon and edge; solid or a trigger area; with offset,
// friction and bounciness. A collider belongs to the body on its own node or the nearest
// ancestor's, else to a static body of its own. The node's scale scales the shape.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <memory>
#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;
class Rigidbody2D;

class Collider2D : public Behaviour
{
    TS_BEHAVIOUR(Collider2D)
  public:
    Collider2D() { m_fixtures.reserve(3); } // a capsule's three, so enabling later allocates nothing here
    ~Collider2D() override;

    bool IsTrigger() const { return m_bIsTrigger; }
    void SetTrigger(bool trigger);
    Rigidbody2D* AttachedRigidbody() const { return m_attached; }
    bool IsInWorld() const { return !m_fixtures.empty(); }
    // Rebuilds the fixture after a change of shape values.
    void Refresh();

    bool m_bIsTrigger = false;
    Vector2 m_vOffset;
    float m_fFriction = 0.4f;
    float m_fBounciness = 0.0f;
    float m_fDensity = 1.0f;
    // Colliders of one negative group never touch each other (a ball and the copies it splits into).
    int m_iGroup = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Receives each shape as it is built.
    class ShapeSink
    {
      public:
        virtual void Add(const b2Shape& shape) = 0;

      protected:
        ~ShapeSink() = default;
    };
    // Builds the shape in the body's frame: `scale` is the collider node's scale, `center` and
    // `angle` (degrees) place the collider's origin relative to the body.
    virtual void BuildShapes(Vector2 scale, Vector2 center, float angle, ShapeSink& out) const = 0;

  private:
    friend class Rigidbody2D;
    friend class PhysicsWorld;

    void CreateFixture();
    void DestroyFixture();

    Rigidbody2D* m_attached = nullptr;
    b2Body* m_ownBody = nullptr;        // the implicit static body when no Rigidbody2D holds us
    std::vector<b2Fixture*> m_fixtures; // capsules and edge chains make several
};

class CircleCollider2D : public Collider2D
{
    TS_BEHAVIOUR(CircleCollider2D)
  public:
    float Radius() const { return m_fRadius; }
    void SetRadius(float r);
    float m_fRadius = 0.5f;

  protected:
    void BuildShapes(Vector2 scale, Vector2 center, float angle, ShapeSink& out) const override;
};

class BoxCollider2D : public Collider2D
{
    TS_BEHAVIOUR(BoxCollider2D)
  public:
    Vector2 Size() const { return m_vSize; }
    void SetSize(Vector2 size);
    Vector2 m_vSize{1.0f, 1.0f};

  protected:
    void BuildShapes(Vector2 scale, Vector2 center, float angle, ShapeSink& out) const override;
};

class CapsuleCollider2D : public Collider2D
{
    TS_BEHAVIOUR(CapsuleCollider2D)
  public:
    Vector2 m_vSize{0.5f, 1.0f};
    bool m_bHorizontal = false;

  protected:
    void BuildShapes(Vector2 scale, Vector2 center, float angle, ShapeSink& out) const override;
};

class PolygonCollider2D : public Collider2D
{
    TS_BEHAVIOUR(PolygonCollider2D)
  public:
    // A convex outline of 3 to 8 points, counter-clockwise or clockwise.
    std::vector<Vector2> m_Points;

  protected:
    void BuildShapes(Vector2 scale, Vector2 center, float angle, ShapeSink& out) const override;
};

class EdgeCollider2D : public Collider2D
{
    TS_BEHAVIOUR(EdgeCollider2D)
  public:
    // A chain of points; each neighbouring pair is one edge.
    std::vector<Vector2> m_Points;

  protected:
    void BuildShapes(Vector2 scale, Vector2 center, float angle, ShapeSink& out) const override;
};
