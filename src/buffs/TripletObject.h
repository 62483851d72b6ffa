#pragma once
// The multiple-missile node: the two copies a flying ball splits into. After the launch it waits
// for the player's next press; that press sends the copies off from the ball's position at its
// speed, turned 20 degrees to either side of its heading. Once only, until the item starts again.

#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

class AudioSource;
class MultiMissiles;
class Rigidbody2D;

class TripletObject : public Behaviour
{
    TS_BEHAVIOUR(TripletObject)
  public:
    static constexpr float kSplitAngle = 20.0f;

    void OnStartRoutine();
    void OnMultiplemissilesEnd();
    // The split itself, for a ball moving at velocity from position.
    void OnSplit(Vector2 position, Vector2 velocity);
    bool Waiting() const { return IsRoutineRunning(kRoutine); }

    // Parts of this item's own tree.
    std::vector<Rigidbody2D*> m_BallRigidbody;
    std::vector<MultiMissiles*> m_MultiMissiles;
    // Indexed by BallType: the copies wear the player's ball.
    std::vector<std::string> m_BallSprite;

  protected:
    void Awake() override;

  private:
    static constexpr const char* kRoutine = "ThrowingObject";
    AudioSource* m_SplitSound = nullptr; // on this node
    Routine ThrowingObject();
};
