#pragma once
// A spider hanging over its web. Touching the spider pops a ball like a thorn does; flying through
// the web tears it: the puzzle balls it holds drop, heavy, and the spider climbs away and is gone.
// ClimbupSpider bobs up and down until then. SpiderWeb is the web itself, shared with bats.
// MovingObjectHasSpider is a moving floor with a spider riding on it.

#include "engine/Routine.h"
#include "obstacles/BallDestroyer.h"
#include "obstacles/MovingfloorObject.h"

#include <string>
#include <vector>

class GameObjectParent;
class SpiderWeb;
class SpriteRenderer;

class Spider : public BallDestroyer
{
    TS_BEHAVIOUR(Spider)
  public:
    void OnInitObject() override;
    void OnInitVariable();
    virtual void OnFindPuzzleBall();
    virtual void OnCollsionBall();

    std::vector<Node*> m_PuzzleWebObject; // nodes of this spider's own tree
    Vector3 m_vOrinPos;
    // A part of this spider's own tree.
    SpiderWeb* m_SpiderWeb = nullptr;
    std::string m_RoutineName = "ClimbupSpider";
    static constexpr float m_fClimbupLength = 2.0f;
    float m_fLength = 0.0f;
    float m_fSpeed = 2.0f;

  protected:
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D& other) override;

  private:
    Routine ClimbUp();
};

class ClimbupSpider : public Spider
{
    TS_BEHAVIOUR(ClimbupSpider)
  public:
    void OnInitObject() override;
    void OnFindPuzzleBall() override;
    void OnCollsionBall() override;
    void OnStartGoupandDown();

    float m_fInitPosy = 0.0f;
    std::string m_GoupandDown = "GoupandDown";
    int m_iMulti = 1;
    float fSpeed = 1.0f;

  private:
    Routine GoupandDown();
};

class SpiderWeb : public Behaviour
{
    TS_BEHAVIOUR(SpiderWeb)
  public:
    enum class WebType : int
    {
        SpierWeb = 0,
        BatWeb = 1,
    };

    void OnInit();
    void OnFindPuzzleBall();
    bool OnHasPuzzleBall(Vector3 vPos) const;
    void OnCollsionBall();
    void OnPuzzleReset();
    const std::vector<Handle<DynamicObject>>& PuzzleCatBall() const { return m_PuzzleCatBall; }

    // The catching area's half size: the web picture's size in pixels x 0.01, read from its sprite.
    Vector2 CatchHalfSize() const;

    // The object whose tree this web is part of, and the web's own picture.
    GameObjectParent* m_HasWeb = nullptr;
    SpriteRenderer* m_storewebSprite = nullptr;
    WebType m_WebType = WebType::SpierWeb;

  protected:
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

  private:
    std::vector<Handle<DynamicObject>> m_PuzzleCatBall;
    bool m_bSubscribed = false;
    // The picture's half size, read once per sprite name (the file is not read again on every load).
    mutable std::string m_strSizedSprite;
    mutable Vector2 m_vHalfSize;
};

class MovingObjectHasSpider : public MovingfloorObject
{
    TS_BEHAVIOUR(MovingObjectHasSpider)
  public:
    void OnInitObject() override;
    void FindPuzzleBall();

    Spider* m_HasSpider = nullptr; // a node of this carrier's own tree
};
