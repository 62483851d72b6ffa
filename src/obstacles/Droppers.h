#pragma once
// A candy cloud and a moving candy dropper let candies fall one after another, each candy gone half
// a second after it lands. The candies are the dropper's own child nodes, used in turn, never made
// or destroyed during play; a dropped one falls loose beside its dropper (under the dropper's parent)
// and comes back under it when taken back. At the end of each ball every falling candy is taken back.

#include "obstacles/MovingfloorObject.h"
#include "world/StaticObject.h"

#include <string>
#include <vector>

class CandyCloudDropObject : public StaticObject
{
    TS_BEHAVIOUR(CandyCloudDropObject)
  public:
    void OnInitObject() override;
    void OnDropCandy();
    void OnStopDropCandy();

    static constexpr float kDropBelow = 1.5f;

    // Children of this dropper: they fall loose beside it but come home when it stops.
    std::vector<Node*> m_CandyObjectList;
    int Idx = 0;

  protected:
    void OnDisable() override;
};

class MovingCandyDropObject : public MovingfloorObject
{
    TS_BEHAVIOUR(MovingCandyDropObject)
  public:
    void OnInitObject() override;
    void OnDropCandy();
    void OnStopDropCandy();

    // Children of this dropper: they fall loose beside it but come home when it stops.
    std::vector<Node*> m_CandyObjectList;
    int Idx = 0;

  protected:
    void Start() override;
    void OnDisable() override;
};

class DropObject : public Behaviour
{
    TS_BEHAVIOUR(DropObject)
  public:
    void OnDisableObject();

    static constexpr float kLandedSeconds = 0.5f;

    Vector3 m_vPos;
    std::string MethodName = "OnDisableObject";

  protected:
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
};

namespace CandyDrop
{
// The dropping both droppers share: the next candy a little below `dropper`, then the next drop.
void OnDrop(Behaviour& dropper, std::vector<Node*>& candies, int& idx);
void OnStop(const Behaviour& dropper, std::vector<Node*>& candies);
void OnFill(const Behaviour& dropper, std::vector<Node*>& candies);
} // namespace CandyDrop
