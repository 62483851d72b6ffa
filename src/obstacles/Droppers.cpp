/*
 * Runs a self-renewing chain of timed candy drops over a fixed set of child nodes. Both droppers
 * share the CandyDrop functions: OnFill collects the children, OnDrop releases one and schedules
 * the next, and OnStop brings them home. OnFill sees just the current children, so loose candies
 * must be back under the dropper before it runs again; OnDisable takes care of that. Each candy
 * hides itself through DropObject after landing.
 */
#include "obstacles/Droppers.h"

#include "data/StaticData.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/Tween.h"
#include "launch/BallManager.h"
#include "launch/lBallStateManager.h"
#include "services/SoundManager.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"

TS_REGISTER(CandyCloudDropObject, StaticObject,
            [](TypeBuilder<CandyCloudDropObject>& t)
            { t.Operation("OnDropCandy", &CandyCloudDropObject::OnDropCandy); })

TS_REGISTER(MovingCandyDropObject, MovingfloorObject,
            [](TypeBuilder<MovingCandyDropObject>& t)
            { t.Operation("OnDropCandy", &MovingCandyDropObject::OnDropCandy); })

TS_REGISTER(DropObject, Behaviour,
            [](TypeBuilder<DropObject>& t)
            {
                // Invoke takes its target by this string, so a changed MethodName must still name
                // a registered operation.
                t.Field("MethodName", &DropObject::MethodName)
                    .Operation("OnDisableObject", &DropObject::OnDisableObject);
            })

namespace
{
constexpr float kMinDelay = 0.5f;
constexpr float kMaxDelay = 1.5f;

// Hooks the dropper to the end-of-ball event of the balls listed at this moment; a ball added to
// the list later is not covered. Entries that are no BallManager, or have no state manager, are
// skipped.
template <class T> void SubscribeBalls(T* dropper)
{
    ObjectList* balls =
        StageContext::Registry() != nullptr ? StageContext::Registry()->OnGetBallObjects() : nullptr;
    if (balls == nullptr)
    {
        return;
    }
    for (const auto& h : *balls)
    {
        auto* ball = dynamic_cast<BallManager*>(h.Get());
        if (ball != nullptr && ball->BallStateManager() != nullptr)
        {
            ball->BallStateManager()->EndActionBall().Add(dropper, &T::OnStopDropCandy);
        }
    }
}
} // namespace

namespace CandyDrop
{
// Rebuilds the list from empty, so a dropper set up again does not hold the same candy twice.
// Children without a DropObject are passed over and stay where they are.
void OnFill(const Behaviour& dropper, std::vector<Node*>& candies)
{
    Node* node = dropper.GetNode();
    candies.clear();
    for (size_t i = 0; i < node->ChildCount(); ++i)
    {
        if (node->Child(i)->GetComponent<DropObject>() != nullptr)
        {
            candies.push_back(node->Child(i));
        }
    }
}

// Drops the candy at idx and moves idx on, wrapping at the end: three candies fall in the order 0,
// 1, 2, 0. The next drop, 0.5 to 1.5 seconds later, is scheduled even for an empty list, so the
// chain runs until CancelInvoke breaks it.
void OnDrop(Behaviour& dropper, std::vector<Node*>& candies, int& idx)
{
    if (!candies.empty())
    {
        // Idx outlives a refill and may point past a shorter list. The sign is tested before the
        // cast, which would turn -1 into a huge index.
        if (idx < 0 || static_cast<size_t>(idx) >= candies.size())
        {
            idx = 0;
        }
        Node* candy = candies[static_cast<size_t>(idx)];
        Node* self = dropper.GetNode();
        if (candy->Parent() != self)
        {
            // The offset set next is local, so a candy left loose by its last drop must become the
            // dropper's child again first.
            candy->SetParent(self, true);
        }
        candy->SetLocalPosition({0.0f, -CandyCloudDropObject::kDropBelow, 0.0f});
        candy->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        if (candy->ActiveSelf())
        {
            // Dropped again while still falling: it starts over from the top.
            candy->SetActive(false);
        }
        candy->SetActive(true);
        if (auto* body = candy->GetComponent<Rigidbody2D>())
        {
            // Speed and spin left from the last fall would otherwise carry into this one.
            body->SetVelocity({0.0f, 0.0f});
            body->SetAngularVelocity(0.0f);
        }
        // It falls loose beside its dropper: under a moving dropper it would be carried along.
        if (self->Parent() != nullptr)
        {
            candy->SetParent(self->Parent(), true);
        }
        idx += 1;
        if (static_cast<size_t>(idx) >= candies.size())
        {
            idx = 0;
        }
    }
    dropper.Invoke("OnDropCandy", Random::Range(kMinDelay, kMaxDelay));
}

// Hides each candy, takes it back as a child and places it on the dropper. The pending drop is not
// cancelled here, so after a ball ends the chain goes on; OnDisable cancels it separately.
void OnStop(const Behaviour& dropper, std::vector<Node*>& candies)
{
    Node* self = dropper.GetNode();
    const Vector3 at = self->Position();
    for (Node* candy : candies)
    {
        candy->SetActive(false);
        if (candy->Parent() != self)
        {
            candy->SetParent(self, true);
        }
        candy->SetPosition(at);
    }
}
} // namespace CandyDrop

// ---------------------------------------------------------------- CandyCloudDropObject

void CandyCloudDropObject::OnInitObject()
{
    SubscribeBalls(this);
    CandyDrop::OnFill(*this, m_CandyObjectList);
    StaticObject::OnInitObject();
    // A drop still pending from before would start a second chain beside the new one, and candies
    // would fall about twice as often.
    CancelInvoke();
    OnStopDropCandy();
    OnDropCandy();
}

void CandyCloudDropObject::OnDropCandy()
{
    CandyDrop::OnDrop(*this, m_CandyObjectList, Idx);
}

void CandyCloudDropObject::OnStopDropCandy()
{
    CandyDrop::OnStop(*this, m_CandyObjectList);
}

void CandyCloudDropObject::OnDisable()
{
    // Delayed calls outlive a switched-off node: a dropper back in the pool would go on dropping
    // candies into whatever stage comes next.
    CancelInvoke("OnDropCandy");
    OnStopDropCandy();
}

// ---------------------------------------------------------------- MovingCandyDropObject

void MovingCandyDropObject::Start()
{
    MovingfloorObject::Start();
}

void MovingCandyDropObject::OnInitObject()
{
    SubscribeBalls(this);
    CandyDrop::OnFill(*this, m_CandyObjectList);
    MovingfloorObject::OnInitObject();
    // Cancelled by name, so other calls the moving floor base may have scheduled stay pending.
    CancelInvoke("OnDropCandy");
    OnDropCandy();
}

void MovingCandyDropObject::OnDropCandy()
{
    CandyDrop::OnDrop(*this, m_CandyObjectList, Idx);
}

void MovingCandyDropObject::OnStopDropCandy()
{
    CandyDrop::OnStop(*this, m_CandyObjectList);
}

void MovingCandyDropObject::OnDisable()
{
    MovingfloorObject::OnDisable();
    CancelInvoke("OnDropCandy");
    OnStopDropCandy();
}

// ---------------------------------------------------------------- DropObject

void DropObject::Start()
{
    // A world position, used by OnDisableObject as the place to park the hidden candy.
    m_vPos = GetNode()->Position();
    // A candy is no stage object of its own: its landing sound joins the sound switch here.
    if (StageContext::Sound() != nullptr)
    {
        StageContext::Sound()->OnAddSoundList(GetNode()->GetComponent<AudioSource>());
    }
}

void DropObject::OnCollisionEnter2D(const Collision2D& collision)
{
    if (collision.node != nullptr && (collision.node->CompareTag(StaticData::FloorTag) ||
                                      collision.node->CompareTag(StaticData::ObstructionObjectTag)))
    {
        // One vanishing per landing: a bounce on the way down must not push it later.
        if (!IsInvoking(MethodName))
        {
            // A candy landing at 2.0 seconds vanishes at 2.5; a bounce at 2.3 neither moves that
            // time nor plays the sound again.
            Invoke(MethodName, kLandedSeconds);
            if (auto* sound = GetNode()->GetComponent<AudioSource>())
            {
                sound->Play();
            }
        }
    }
}

// Hides the candy but does not change its parent: it stays loose until OnDrop or OnStop takes it
// back, and either of them replaces the position set here.
void DropObject::OnDisableObject()
{
    GetNode()->SetActive(false);
    GetNode()->SetPosition(m_vPos);
}
