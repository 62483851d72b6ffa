/*
 * Throws projectiles from a small pool kept under a holder node. A throw goes through OnThrowOne,
 * which takes an idle projectile or copies a new one, moves it out beside the thrower and switches
 * it on; BananaObject::OnEnable then launches it, and after three seconds it goes home. Being a
 * child of the holder is what makes a projectile count as idle, so each way of ending a flight has
 * to put it back there. OnInitObject sets the homes, subscribes to the balls and starts the
 * animation; the end of a ball's flight stops the animation and calls the projectiles home.
 */
#include "obstacles/Throwers.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "launch/BallManager.h"
#include "launch/lBallStateManager.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"

TS_REGISTER(BananaObject, Behaviour,
            [](TypeBuilder<BananaObject>& t)
            {
                t.Field("m_PhysicsBody", &BananaObject::m_PhysicsBody)
                    .Field("m_fBananaForce", &BananaObject::m_fBananaForce)
                    .Field("m_ParentBanana", &BananaObject::m_ParentBanana);
            })

TS_REGISTER(ProjectileThrower, StaticObject,
            [](TypeBuilder<ProjectileThrower>& t)
            {
                t.Field("BananaMonkeyAnimator", &ProjectileThrower::BananaMonkeyAnimator)
                    .Field("m_BananaObjectList", &ProjectileThrower::m_BananaObjectList)
                    .Field("m_BananaParent", &ProjectileThrower::m_BananaParent)
                    .Field("m_ShotBananaPos", &ProjectileThrower::m_ShotBananaPos)
                    .Field("m_strProjectile", &ProjectileThrower::m_strProjectile);
            })

TS_REGISTER(BananaMonkey, ProjectileThrower,
            [](TypeBuilder<BananaMonkey>& t)
            {
                // Invoke finds these methods by their strings, so a renamed operation needs the
                // same change in the Invoke calls. OnStopThrowingBanana is missing here because it
                // is bound by member pointer instead.
                t.Operation("OnThrowingBanana", &BananaMonkey::OnThrowingBanana)
                    .Operation("OnTwiceThrowingBanana", &BananaMonkey::OnTwiceThrowingBanana)
                    .Operation("OnStopThrowingMotion", &BananaMonkey::OnStopThrowingMotion)
                    .Operation("OnStartThrowingMotion", &BananaMonkey::OnStartThrowingMotion);
            })

TS_REGISTER(Catstatue, ProjectileThrower,
            [](TypeBuilder<Catstatue>& t)
            {
                // The animator parameter is a field here, so each statue can name its own, while
                // the monkey's is fixed in kBananaKey.
                t.Field("AniKey", &Catstatue::AniKey)
                    .Operation("ThrowingCat", &Catstatue::ThrowingCat)
                    .Operation("OnTwiceThrowingCat", &Catstatue::OnTwiceThrowingCat)
                    .Operation("OnStopThrowingMotion", &Catstatue::OnStopThrowingMotion)
                    .Operation("OnStartThrowingMotion", &Catstatue::OnStartThrowingMotion);
            })

namespace
{
constexpr const char* kBananaKey = "ThrowingBanana";
constexpr float kTwiceDelay = 0.2f;
constexpr float kRestartDelay = 1.0f;
} // namespace

// ---------------------------------------------------------------- BananaObject

void BananaObject::OnEnable()
{
    if (m_PhysicsBody != nullptr)
    {
        // Up and to the left in world axes, whatever way the thrower faces.
        m_PhysicsBody->SetVelocity({0.0f, 0.0f});
        // A reused projectile still has the motion of its last flight, which would add to the new
        // push.
        m_PhysicsBody->SetAngularVelocity(0.0f);
        // Normalising makes m_fBananaForce the size of the whole push: at 1000 each axis gets
        // about 707.
        m_PhysicsBody->AddForce(Vector2{-1.0f, 1.0f}.Normalized() * m_fBananaForce);
    }
    m_fTimer = 0.0f;
    m_bSpinning = true;
    Update(); // the first step runs at once, as a routine's would
}

void BananaObject::Update()
{
    if (!m_bSpinning)
    {
        return;
    }
    const float dt = Time::DeltaTime();
    Node* node = GetNode();
    Vector3 angles = node->EulerAngles();
    // At 90 degrees per second a full flight of three seconds turns the projectile by about 270
    // degrees.
    angles.z += dt * kSpinDegreesPerSecond;
    node->SetEulerAngles(angles);
    m_fTimer += dt;
    if (m_fTimer > kLifeSeconds)
    {
        m_bSpinning = false;
        OnBananaDisappear();
    }
}

void BananaObject::OnBananaDisappear()
{
    if (m_ParentBanana != nullptr)
    {
        // Moved home before the switch-off, so OnDisable finds it there and has nothing left to
        // do.
        GetNode()->SetParent(m_ParentBanana, true);
    }
    GetNode()->SetActive(false);
}

void BananaObject::OnDisable()
{
    m_bSpinning = false;
    // Covers a switch-off that did not come through OnBananaDisappear, such as OnPutAway in
    // mid-flight. Without a known home the projectile stays where it is.
    if (m_ParentBanana != nullptr && GetNode()->Parent() != m_ParentBanana)
    {
        GetNode()->SetParent(m_ParentBanana, true);
    }
}

// ---------------------------------------------------------------- ProjectileThrower

BananaObject* ProjectileThrower::OnTakeProjectile()
{
    if (m_BananaParent == nullptr)
    {
        return nullptr;
    }
    // Projectiles in flight have left the holder, so its children are the idle ones and the first
    // will do.
    if (m_BananaParent->ChildCount() > 0)
    {
        return m_BananaParent->Child(0)->GetComponent<BananaObject>();
    }
    // All in the air: one more, copied from the projectile's own template, and kept from now on.
    const NodeTemplate* tmpl = m_strProjectile.empty() ? nullptr : Templates::Load(m_strProjectile);
    if (tmpl == nullptr || GetScene() == nullptr)
    {
        Debug::LogWarning(GetNode()->Name() + ": no projectile template to copy: " + m_strProjectile);
        return nullptr;
    }
    // Made inactive under the holder, so it launches only when thrown.
    m_BananaParent->SetActive(false);
    Node* copy = GetScene()->Instantiate(*tmpl, m_BananaParent);
    m_BananaParent->SetActive(true);
    auto* banana = copy != nullptr ? copy->GetComponent<BananaObject>() : nullptr;
    if (banana == nullptr)
    {
        return nullptr;
    }
    copy->SetActive(false);
    // OnSubscribeBalls gave homes only to the projectiles listed at setup, so a later copy gets
    // its own here.
    banana->m_ParentBanana = m_BananaParent;
    // Joining the list lets OnPutAway reach the copy, so the pool grows to the largest number in
    // the air at once.
    m_BananaObjectList.push_back(banana);
    return banana;
}

void ProjectileThrower::OnThrowOne()
{
    BananaObject* banana = OnTakeProjectile();
    if (banana == nullptr)
    {
        return;
    }
    Node* node = banana->GetNode();
    // Loose beside the thrower rather than under it: a child cannot leave a node while that node is
    // being switched off, and the thrower calls its projectiles home at exactly that moment.
    node->SetParent(GetNode()->Parent() != nullptr ? GetNode()->Parent() : GetNode(), true);
    // The position is set while the projectile is still inactive, because switching it on launches
    // it from where it stands.
    node->SetPosition(m_ShotBananaPos != nullptr ? m_ShotBananaPos->Position() : GetNode()->Position());
    node->SetActive(true);
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Play();
    }
}

void ProjectileThrower::OnSetThrowing(const char* parameter, bool throwing)
{
    if (BananaMonkeyAnimator != nullptr)
    {
        BananaMonkeyAnimator->SetBool(parameter, throwing);
    }
}

void ProjectileThrower::OnPutAway()
{
    for (BananaObject* banana : m_BananaObjectList)
    {
        if (banana != nullptr && !banana->IsDestroyed())
        {
            banana->GetNode()->SetActive(false);
            // Switching off an active projectile already sends it home through OnDisable. This
            // catches one that was inactive before or has no m_ParentBanana.
            if (m_BananaParent != nullptr && banana->GetNode()->Parent() != m_BananaParent)
            {
                banana->GetNode()->SetParent(m_BananaParent, true);
            }
        }
    }
}

// Gives the listed projectiles their home, then ties the given methods to each ball's events. A
// null method leaves that event alone, and with no ball list the homes are still set.
void ProjectileThrower::OnSubscribeBalls(void (ProjectileThrower::*onFlightEnd)(),
                                         void (ProjectileThrower::*onBallEnd)())
{
    for (BananaObject* banana : m_BananaObjectList)
    {
        if (banana != nullptr)
        {
            banana->m_ParentBanana = m_BananaParent;
        }
    }
    ObjectList* balls =
        StageContext::Registry() != nullptr ? StageContext::Registry()->OnGetBallObjects() : nullptr;
    if (balls == nullptr)
    {
        return;
    }
    for (const auto& h : *balls)
    {
        auto* ball = dynamic_cast<BallManager*>(h.Get());
        if (ball == nullptr || ball->BallStateManager() == nullptr)
        {
            continue;
        }
        if (onFlightEnd != nullptr)
        {
            ball->BallStateManager()->EndBallFlying().Add(this, onFlightEnd);
        }
        if (onBallEnd != nullptr)
        {
            ball->BallStateManager()->EndActionBall().Add(this, onBallEnd);
        }
    }
}

// ---------------------------------------------------------------- BananaMonkey

void BananaMonkey::OnInitObject()
{
    // Drops a second throw or a restart still waiting from an earlier use of this monkey.
    CancelInvoke();
    // The handler type is the base class's, hence the cast. It is valid because the object it is
    // later called on really is a BananaMonkey.
    OnSubscribeBalls(static_cast<void (ProjectileThrower::*)()>(&BananaMonkey::OnStopThrowingBanana),
                     nullptr);
    StaticObject::OnInitObject();
    OnSetThrowing(kBananaKey, true);
}

void BananaMonkey::OnThrowingBanana()
{
    OnThrowOne();
    if (Random::Range(0, 5) == 0)
    {
        // Only some throws, chosen at random, get a second projectile 0.2 seconds after the first.
        Invoke("OnTwiceThrowingBanana", kTwiceDelay);
    }
}

void BananaMonkey::OnTwiceThrowingBanana()
{
    // No new draw here, so one throw call leads to two projectiles at most.
    OnThrowOne();
}

void BananaMonkey::OnStopThrowingMotion()
{
    OnSetThrowing(kBananaKey, false);
    // The animation pauses for one second; projectiles already in the air fly on, unlike in
    // OnStopThrowingBanana.
    Invoke("OnStartThrowingMotion", kRestartDelay);
}

void BananaMonkey::OnStartThrowingMotion()
{
    OnSetThrowing(kBananaKey, true);
}

void BananaMonkey::OnStopThrowingBanana()
{
    OnSetThrowing(kBananaKey, false);
    OnPutAway();
}

void BananaMonkey::OnDisable()
{
    // Projectiles in flight hang beside the thrower, not under it, so they would not go off with
    // it unless they were called home here.
    OnStopThrowingBanana();
}

// ---------------------------------------------------------------- Catstatue

void Catstatue::OnInitObject()
{
    CancelInvoke();
    OnSubscribeBalls(static_cast<void (ProjectileThrower::*)()>(&Catstatue::OnStopThrowingCat),
                     static_cast<void (ProjectileThrower::*)()>(&Catstatue::OnSubtractDelegate));
    StaticObject::OnInitObject();
    OnSetThrowing(AniKey.c_str(), true);
}

void Catstatue::ThrowingCat()
{
    OnThrowOne();
    if (Random::Range(0, 5) == 0)
    {
        // Works as in BananaMonkey: the delayed call throws once more and draws no further.
        Invoke("OnTwiceThrowingCat", kTwiceDelay);
    }
}

void Catstatue::OnTwiceThrowingCat()
{
    OnThrowOne();
}

void Catstatue::OnStopThrowingMotion()
{
    OnSetThrowing(AniKey.c_str(), false);
    Invoke("OnStartThrowingMotion", kRestartDelay);
}

void Catstatue::OnStartThrowingMotion()
{
    OnSetThrowing(AniKey.c_str(), true);
}

void Catstatue::OnStopThrowingCat()
{
    OnSetThrowing(AniKey.c_str(), false);
    OnPutAway();
}

void Catstatue::OnSubtractDelegate()
{
    // The ball that is ending is the first of the registry's list.
    ObjectInterface* first =
        StageContext::Registry() != nullptr ? StageContext::Registry()->OnGetThrowingBall() : nullptr;
    auto* ball = dynamic_cast<BallManager*>(first);
    if (ball == nullptr || ball->BallStateManager() == nullptr)
    {
        return;
    }
    // Uses the same object and method types as OnSubscribeBalls did, so that the removal names the
    // same entry that was added.
    ball->BallStateManager()->EndBallFlying().Remove(
        static_cast<ProjectileThrower*>(this),
        static_cast<void (ProjectileThrower::*)()>(&Catstatue::OnStopThrowingCat));
    // This handler takes itself off as well, so the ended ball keeps neither of the statue's two
    // subscriptions.
    ball->BallStateManager()->EndActionBall().Remove(
        static_cast<ProjectileThrower*>(this),
        static_cast<void (ProjectileThrower::*)()>(&Catstatue::OnSubtractDelegate));
}

void Catstatue::OnDisable()
{
    OnStopThrowingCat();
}
