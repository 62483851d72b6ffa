/*
 * Splits the flying ball by sending prepared bodies off from where it is. OnStartRoutine readies
 * the copies, gives them the sprite of the selected ball and starts a routine that looks for a
 * press once a frame. The first press that finds a ball with a physics body calls OnSplit and ends
 * the routine. OnMultiplemissilesEnd stops the wait and hides the bodies, whether or not a split
 * took place.
 */
#include "buffs/TripletObject.h"

#include "buffs/BuffItemObject.h"
#include "buffs/MultiMissiles.h"
#include "data/MacroFunction.h"
#include "engine/AudioSource.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/UIEventSystem.h"
#include "launch/lBallManager.h"
#include "services/SoundManager.h"
#include "world/StageContext.h"
#include "world/lPlayerInventoryManager.h"
#include "world/lPlayerManager.h"

#include <cmath>

TS_REGISTER(TripletObject, Behaviour,
            [](TypeBuilder<TripletObject>& t)
            {
                t.Field("m_BallRigidbody", &TripletObject::m_BallRigidbody)
                    .Field("m_MultiMissiles", &TripletObject::m_MultiMissiles)
                    .Field("m_BallSprite", &TripletObject::m_BallSprite);
            })

namespace
{
// The player's press this frame, not one on a button or the item drawer.
bool Pressed()
{
    // Counts only on the frame the press begins, so a button or finger already held down at launch
    // does not split the ball.
    const bool down = Input::GetMouseButtonDown(0) ||
                      (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
    return down && !UIEventSystem::IsPointerOverUI();
}
} // namespace

void TripletObject::Awake()
{
    m_SplitSound = GetNode()->GetComponent<AudioSource>();
    if (m_SplitSound != nullptr && StageContext::Sound() != nullptr)
    {
        StageContext::Sound()->OnAddSoundList(m_SplitSound);
    }
}

void TripletObject::OnStartRoutine()
{
    lPlayerManager* player = StageContext::Player();
    const BallType ball = player != nullptr && player->lPlayerInventoryManager() != nullptr
                              ? player->lPlayerInventoryManager()->SelectBallType()
                              : BallType::NormalBall;
    // The ball type serves as the index into m_BallSprite. A type past the end of the list leaves
    // the copy's sprite as it was.
    const auto skin = static_cast<size_t>(ball);
    for (MultiMissiles* copy : m_MultiMissiles)
    {
        if (copy == nullptr)
        {
            continue;
        }
        copy->OnInitObject();
        if (copy->ObjectRenderer() != nullptr && skin < m_BallSprite.size())
        {
            copy->ObjectRenderer()->AssignSprite(m_BallSprite[skin]);
        }
    }
    StartRoutine(kRoutine, ThrowingObject());
}

Routine TripletObject::ThrowingObject()
{
    while (true)
    {
        lBallManager* ball = BuffItemObject::FirstBall();
        // A press that finds no ball or no physics body is dropped, not remembered; the routine
        // goes on waiting for another.
        if (Pressed() && ball != nullptr && ball->PhysicsBody() != nullptr)
        {
            OnSplit(ball->gameobject()->Position().XY(), ball->PhysicsBody()->Velocity());
            co_return;
        }
        co_await NextFrame{};
    }
}

// Works from the values passed in and leaves the ball itself unchanged, so the copies join it in
// flight.
void TripletObject::OnSplit(Vector2 position, Vector2 velocity)
{
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    // A ball at rest has no heading, and dividing by its speed would give NaN. The x axis stands
    // in, though the copies then get a speed of 0 too.
    const Vector3 heading =
        speed > 0.0f ? Vector3{velocity.x / speed, velocity.y / speed, 0.0f} : Vector3{1.0f, 0.0f, 0.0f};
    for (size_t i = 0; i < m_BallRigidbody.size(); ++i)
    {
        Rigidbody2D* body = m_BallRigidbody[i];
        if (body == nullptr)
        {
            continue;
        }
        // Even entries turn one way and odd ones the other. A velocity of (3, 4) has speed 5 and
        // heading (0.6, 0.8); the copies leave at 5, one on each side of that heading.
        const float turn = i % 2 == 0 ? kSplitAngle : -kSplitAngle;
        const Vector2 dir = MacroFunction::OnCalculationVecRot(turn, heading);
        Node* node = body->GetNode();
        node->SetActive(true);
        node->SetPosition({position.x, position.y, 0.0f});
        body->WakeUp();
        body->SetVelocity(dir * speed);
    }
    if (m_SplitSound != nullptr)
    {
        m_SplitSound->Play();
    }
}

void TripletObject::OnMultiplemissilesEnd()
{
    // Ends a wait that got no press, so a later press cannot bring the hidden copies back.
    StopRoutine(kRoutine);
    for (Rigidbody2D* body : m_BallRigidbody)
    {
        if (body != nullptr)
        {
            body->GetNode()->SetActive(false);
        }
    }
}
