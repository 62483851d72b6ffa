/*
 * Catches a body, draws it along a curve into the flower and gives it back. A catch goes through
 * OnCatch into the eating state, which starts the BallEating routine and the fade and shrink
 * tweens; at the end of the curve the routine goes idle and schedules OnGetbackBall, which ends
 * the flight or hides the missile and lets go of m_BallObject, the hold that blocks a second
 * catch. FlowerCheckBox opens and closes the mouth and arranges the reset at the end of a ball.
 * FlowerDummy plays the same swallow without states or a hold.
 */
#include "obstacles/FlowerHunter.h"

#include "data/MacroFunction.h"
#include "data/StaticData.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "launch/BallManager.h"
#include "launch/lBallStateManager.h"
#include "obstacles/ObstacleContact.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lGameProcessData.h"
#include "world/lSuccessManager.h"

#include <string>

TS_REGISTER(FlowerHunter, StaticObject,
            [](TypeBuilder<FlowerHunter>& t)
            {
                // BallEating schedules OnGetbackBall by this string, so the registered name and
                // the one given to Invoke must stay the same.
                t.Field("FlowerAnimator", &FlowerHunter::FlowerAnimator)
                    .Field("m_FlowerCheckBox", &FlowerHunter::m_FlowerCheckBox)
                    .Field("fSpeed", &FlowerHunter::fSpeed)
                    .Operation("OnGetbackBall", &FlowerHunter::OnGetbackBall)
                    .Operation("OnFlowerIdle", &FlowerHunter::OnFlowerIdle);
            })

TS_REGISTER(FlowerCheckBox, Behaviour,
            [](TypeBuilder<FlowerCheckBox>& t)
            { t.Field("m_FlowerHunter", &FlowerCheckBox::m_FlowerHunter); })

TS_REGISTER(FlowerDummy, Behaviour,
            [](TypeBuilder<FlowerDummy>& t)
            {
                t.Field("FlowerAnimator", &FlowerDummy::FlowerAnimator)
                    .Field("BAll", &FlowerDummy::BAll)
                    .Field("fSpeed", &FlowerDummy::fSpeed)
                    .Operation("OnGetbackBall", &FlowerDummy::OnGetbackBall);
            })

namespace
{
constexpr const char* kEatingRoutine = "BallEating";
constexpr float kHunterFade = 0.6f;
constexpr float kDummyFade = 0.7f;
constexpr float kDummyShrink = 1.0f;
const Vector3 kSwallowedScale{0.2f, 0.2f, 1.0f};

bool IsSwallowable(const Node* node)
{
    return node != nullptr &&
           (node->CompareTag(StaticData::BallTag) || node->CompareTag(StaticData::Multiplemissile));
}

// Looked up afresh on each call, because the throwing ball can change between a catch and the
// return. Gives null without a registry or when the object is no BallManager.
BallManager* ThrowingBall()
{
    if (StageContext::Registry() == nullptr)
    {
        return nullptr;
    }
    return dynamic_cast<BallManager*>(StageContext::Registry()->OnGetThrowingBall());
}

// A ball's own renderer comes first; a missile, or a ball without one, falls back on the sprite of
// its node. The result can be null, so callers test it.
SpriteRenderer* RendererOf(DynamicObject* body)
{
    if (auto* ball = dynamic_cast<BallManager*>(body); ball != nullptr && ball->BallRender() != nullptr)
    {
        return ball->BallRender();
    }
    return body->GetNode()->GetComponent<SpriteRenderer>();
}
} // namespace

namespace FlowerCurve
{
// The corner lies one leg away from the start, where the leg is the diagonal divided by the square
// root of two, turned 45 degrees to the left. From (0,0) to (10,0) the diagonal is 10, the leg
// about 7.07 and the corner (5,5). The result is ordered start, end, corner.
std::array<Vector3, 3> Build(Vector3 start, Vector3 end, float& diagonal)
{
    const Vector3 d = end - start;
    diagonal = d.Magnitude();
    const Vector2 unit = d.XY().Normalized();
    const Vector2 side = MacroFunction::OnCalculationVecRot(45.0f, Vector3(unit)) * (diagonal / 1.4142135f);
    return {start, end, Vector3{start.x + side.x, start.y + side.y, start.z}};
}
} // namespace FlowerCurve

// ---------------------------------------------------------------- FlowerHunter

void FlowerHunter::OnInitObject()
{
    lGameProcessData* process = StageContext::ProcessData();
    if (process != nullptr && process->lSuccessManager() != nullptr)
    {
        process->lSuccessManager()->BallEndFuction().Add(this, &FlowerHunter::OnFlowerIdle);
    }
    // Pooled mid-swallow: nothing of the last stage's show may carry over.
    StopRoutine(kEatingRoutine);
    // A return still pending from the last swallow could let go of a body caught in the new stage
    // too early.
    CancelInvoke();
    Tween::StopAll(GetNode());
    // The handle is the way back to that ball's event, so the listener is removed before the
    // handle is reset.
    if (BallManager* subscribed = m_SubscribedBall.Get())
    {
        if (auto* state = subscribed->BallStateManager())
        {
            state->EndActionBall().Remove(this, &FlowerHunter::OnInitFlower);
        }
    }
    m_SubscribedBall.Reset();
    OnFlowerState(FlowerState::FlowerIdle);
    if (m_FlowerCheckBox != nullptr)
    {
        m_FlowerCheckBox->OnClear();
    }
    m_BallObject.Reset();
    fCurvet = 0.0f;
    m_bEnableAddDelegate = true;
    StaticObject::OnInitObject();
}

void FlowerHunter::OnTriggerEnter2D(Collider2D& other)
{
    if (!m_BallObject && IsSwallowable(other.GetNode()))
    {
        ObstacleContact::OnDispatch(this, other.GetNode(),
                                    {StaticData::BallTag, StaticData::Multiplemissile});
    }
}

void FlowerHunter::OnBallCollsion(BallManager* ball)
{
    // The state can leave FlowerEating while a body is still held: the check box may change it,
    // and BallEating goes idle a second before OnGetbackBall. Testing m_BallObject as well keeps a
    // second body from replacing the first.
    if (m_FlowerState == FlowerState::FlowerEating || ball == nullptr || m_BallObject)
    {
        return;
    }
    m_BallObject = ball;
    if (ball->BallStateManager() != nullptr)
    {
        ball->BallStateManager()->ChangeStateDeleget().Invoke(BallState::BallEated);
    }
    OnCatch(ball);
}

void FlowerHunter::OnObjectCollsion(DynamicObject* object)
{
    if (m_FlowerState == FlowerState::FlowerEating || object == nullptr || m_BallObject)
    {
        return;
    }
    m_BallObject = object;
    if (Rigidbody2D* body = object->GetNode()->GetComponent<Rigidbody2D>())
    {
        // This path sends no BallEated state, so the body is stilled directly and gravity cannot
        // pull it off the curve. OnGetbackBall wakes it and sets the gravity scale to 1.
        body->Sleep();
        body->SetGravityScale(0.0f);
    }
    OnCatch(object);
}

// The curve and fCurvet must be ready before the state changes, because OnFlowerState runs
// OnFlowerEating at once and that starts the routine reading them.
void FlowerHunter::OnCatch(DynamicObject* body)
{
    m_vTriangle = FlowerCurve::Build(body->GetNode()->Position(), GetNode()->Position(), fdiagonal);
    fCurvet = 0.0f;
    OnFlowerState(FlowerState::FlowerEating);
}

// Replaces the delegate with a fresh one holding the new state's single action, so earlier actions
// do not pile up, then runs it straight away. Setting the current state again therefore repeats
// its action. m_FlowerState is written first, so the action already sees the new state.
void FlowerHunter::OnFlowerState(FlowerState state)
{
    switch (state)
    {
    case FlowerState::FlowerIdle:
        m_VoidDelegate = OnVoidDelegate{};
        m_VoidDelegate.Add(this, &FlowerHunter::OnFlowerIdle);
        break;
    case FlowerState::FlowerOpenMouth:
        m_VoidDelegate = OnVoidDelegate{};
        m_VoidDelegate.Add(this, &FlowerHunter::OnFlowerOpenMouth);
        break;
    case FlowerState::FlowerEating:
        m_VoidDelegate = OnVoidDelegate{};
        m_VoidDelegate.Add(this, &FlowerHunter::OnFlowerEating);
        break;
    default:
        // Not one of the three: the action of the current state runs again.
        m_VoidDelegate.Invoke();
        return;
    }
    m_FlowerState = state;
    m_VoidDelegate.Invoke();
}

// Touches the animator alone. When the ball-end event calls this directly, m_FlowerState and a
// held body stay as they were.
void FlowerHunter::OnFlowerIdle()
{
    if (FlowerAnimator != nullptr)
    {
        FlowerAnimator->SetBool("Eating", false);
        FlowerAnimator->SetBool("OpenMouth", false);
    }
}

void FlowerHunter::OnFlowerOpenMouth()
{
    if (FlowerAnimator != nullptr)
    {
        FlowerAnimator->SetBool("OpenMouth", true);
    }
}

void FlowerHunter::OnFlowerEating()
{
    if (FlowerAnimator != nullptr)
    {
        FlowerAnimator->SetBool("Eating", true);
    }
    DynamicObject* body = m_BallObject.Get();
    if (body == nullptr)
    {
        return;
    }
    // Two routines at once would both advance fCurvet and pull the body in at double speed.
    StopRoutine(kEatingRoutine);
    StartRoutine(kEatingRoutine, BallEating());
    // The fade belongs to the flower's own node, which lets the StopAll in OnInitObject reach it.
    // It lasts 0.6 seconds however long the path is.
    Tween::ValueTo(GetNode(), 1.0f, 0.0f, kHunterFade)
        .OnUpdate(this, [this](float v) { tweenOnUpdateCallBack(v); });
    Tween::ScaleTo(body->GetNode(), kSwallowedScale, kHunterFade);
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Play();
    }
}

void FlowerHunter::tweenOnUpdateCallBack(float newValue)
{
    // The handle is asked on each update, since the body may be gone before the fade ends.
    if (DynamicObject* body = m_BallObject.Get())
    {
        if (SpriteRenderer* render = RendererOf(body))
        {
            render->SetColor({1.0f, 1.0f, 1.0f, newValue});
        }
    }
}

// Subscribes to one throwing ball at a time. The flag closes after a successful Add; with no
// throwing ball it stays open, so the next body entering the check box tries again. The ball is
// remembered because another may be the throwing ball when the listener has to be removed.
void FlowerHunter::OnIdleDelegatAdd()
{
    if (!m_bEnableAddDelegate)
    {
        return;
    }
    BallManager* ball = ThrowingBall();
    if (ball == nullptr || ball->BallStateManager() == nullptr)
    {
        return;
    }
    ball->BallStateManager()->EndActionBall().Add(this, &FlowerHunter::OnInitFlower);
    m_SubscribedBall = ball;
    m_bEnableAddDelegate = false;
}

// Runs from the end event of the subscribed ball, takes itself off that event and reopens the flag
// for the next throw. A held body is not released here; that stays with OnGetbackBall.
void FlowerHunter::OnInitFlower()
{
    OnFlowerState(FlowerState::FlowerIdle);
    if (m_FlowerCheckBox != nullptr)
    {
        m_FlowerCheckBox->OnClear();
    }
    if (BallManager* ball = m_SubscribedBall.Get(); ball != nullptr && ball->BallStateManager() != nullptr)
    {
        ball->BallStateManager()->EndActionBall().Remove(this, &FlowerHunter::OnInitFlower);
    }
    m_SubscribedBall.Reset();
    m_bEnableAddDelegate = true;
}

void FlowerHunter::OnGetbackBall()
{
    DynamicObject* body = m_BallObject.Get();
    // The body went away during the delay, so there is nothing to restore and the flower just goes
    // idle.
    if (body == nullptr)
    {
        OnFlowerState(FlowerState::FlowerIdle);
        return;
    }
    Node* node = body->GetNode();
    if (node->CompareTag(StaticData::BallTag))
    {
        // The flight is ended through the current throwing ball, which need not be the held one.
        BallManager* thrower = ThrowingBall();
        if (thrower != nullptr && thrower->BallStateManager() != nullptr)
        {
            thrower->BallStateManager()->EndBallFlying().Invoke();
        }
    }
    else
    {
        node->SetActive(false);
        if (Rigidbody2D* rb = node->GetComponent<Rigidbody2D>())
        {
            rb->WakeUp();
            rb->SetGravityScale(1.0f);
        }
    }
    // The swallow left the body transparent and at a fifth of its size, and it would start its
    // next use that way. A missile is already hidden here, so it does not flash up at full size.
    if (SpriteRenderer* render = RendererOf(body))
    {
        render->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    node->SetLocalScale({1.0f, 1.0f, 1.0f});
    OnFlowerState(FlowerState::FlowerIdle);
    // From here on the mouth can catch the next body.
    m_BallObject.Reset();
}

// Moves the body one step per frame. The step is divided by the straight distance, so a longer way
// takes longer: at speed 13 and a diagonal of 6.5 the trip lasts half a second.
Routine FlowerHunter::BallEating()
{
    while (true)
    {
        DynamicObject* body = m_BallObject.Get();
        if (body == nullptr)
        {
            co_return;
        }
        // The stored order is start, end, corner, so the indices go 0, 2, 1 to pass the corner as
        // the middle point.
        const Vector2 p = MacroFunction::QuadraticCurve(m_vTriangle[0].XY(), m_vTriangle[2].XY(),
                                                        m_vTriangle[1].XY(), fCurvet);
        body->GetNode()->SetPosition({p.x, p.y, 0.0f});
        // A flower on its own point has nothing to draw the body along.
        fCurvet += fdiagonal > 1e-5f ? fSpeed * Time::DeltaTime() / fdiagonal : 1.0f;
        if (fCurvet >= 1.0f)
        {
            // Reset for the next catch. The idle look returns now, but the body stays held for the
            // second until OnGetbackBall.
            fCurvet = 0.0f;
            OnFlowerState(FlowerState::FlowerIdle);
            Invoke("OnGetbackBall", 1.0f);
            StopRoutine(kEatingRoutine);
            co_return;
        }
        co_await NextFrame{};
    }
}

// ---------------------------------------------------------------- FlowerCheckBox

void FlowerCheckBox::OnTriggerEnter2D(Collider2D& other)
{
    if (!IsSwallowable(other.GetNode()) || m_FlowerHunter == nullptr)
    {
        return;
    }
    // Entries are not checked for duplicates: one enter adds one handle and one exit removes one,
    // so the two have to stay paired.
    m_InBallObjectList.emplace_back(other.GetNode());
    m_FlowerHunter->OnFlowerState(FlowerHunter::FlowerState::FlowerOpenMouth);
    m_FlowerHunter->OnIdleDelegatAdd();
}

void FlowerCheckBox::OnTriggerExit2D(Collider2D& other)
{
    if (!IsSwallowable(other.GetNode()) || m_FlowerHunter == nullptr)
    {
        return;
    }
    const Handle<Node> gone(other.GetNode());
    for (size_t i = 0; i < m_InBallObjectList.size(); ++i)
    {
        if (m_InBallObjectList[i] == gone)
        {
            m_InBallObjectList.erase(m_InBallObjectList.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // The mouth closes when the last body has left: with two inside and one leaving, it stays
    // open.
    if (m_InBallObjectList.empty())
    {
        m_FlowerHunter->OnFlowerState(FlowerHunter::FlowerState::FlowerIdle);
    }
}

// ---------------------------------------------------------------- FlowerDummy

void FlowerDummy::OnTriggerEnter2D(Collider2D& other)
{
    if (other.GetNode() != nullptr && other.GetNode()->CompareTag(StaticData::BallTag))
    {
        OnBallCollsion(BAll.Get());
    }
}

// Does in one go what the hunter spreads over OnCatch and OnFlowerEating. It counts on fCurvet
// being 0 already, which the end of BallEating and OnGetbackBall see to.
void FlowerDummy::OnBallCollsion(BallManager* ball)
{
    if (ball == nullptr)
    {
        return;
    }
    m_BallObject = ball;
    if (ball->BallStateManager() != nullptr)
    {
        ball->BallStateManager()->ChangeStateDeleget().Invoke(BallState::BallEated);
    }
    m_vTriangle = FlowerCurve::Build(ball->GetNode()->Position(), GetNode()->Position(), fdiagonal);
    m_BallRender = ball->BallRender();
    if (FlowerAnimator != nullptr)
    {
        FlowerAnimator->SetBool("Eating", true);
    }
    // The fade ends at 0.7 seconds and the shrink at 1.0, so the last part of the shrink is not
    // seen.
    Tween::ValueTo(ball->GetNode(), 1.0f, 0.0f, kDummyFade)
        .OnUpdate(this, [this](float v) { tweenOnUpdateCallBack(v); });
    Tween::ScaleTo(ball->GetNode(), kSwallowedScale, kDummyShrink);
    StopRoutine(kEatingRoutine);
    StartRoutine(kEatingRoutine, BallEating());
}

void FlowerDummy::tweenOnUpdateCallBack(float newValue)
{
    if (m_BallRender != nullptr)
    {
        m_BallRender->SetColor({1.0f, 1.0f, 1.0f, newValue});
    }
}

// Restores the ball's size and colour before the flight is declared over, so listeners of that
// event find it looking whole. Each part is tested by itself, as the ball or its picture may be
// gone.
void FlowerDummy::OnGetbackBall()
{
    fCurvet = 0.0f;
    if (BallManager* ball = m_BallObject.Get())
    {
        ball->GetNode()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (m_BallRender != nullptr)
    {
        m_BallRender->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    BallManager* thrower = ThrowingBall();
    if (thrower != nullptr && thrower->BallStateManager() != nullptr)
    {
        thrower->BallStateManager()->EndBallFlying().Invoke();
    }
}

// Steps like the hunter's routine: at speed 10 a distance of 5 takes half a second. With no state
// to change, it clears the Eating flag itself and schedules the return after two seconds instead
// of one.
Routine FlowerDummy::BallEating()
{
    while (true)
    {
        BallManager* ball = m_BallObject.Get();
        if (ball == nullptr)
        {
            co_return;
        }
        Debug::Log(std::to_string(fCurvet));
        const Vector2 p = MacroFunction::QuadraticCurve(m_vTriangle[0].XY(), m_vTriangle[2].XY(),
                                                        m_vTriangle[1].XY(), fCurvet);
        ball->GetNode()->SetPosition({p.x, p.y, 0.0f});
        fCurvet += fdiagonal > 1e-5f ? fSpeed * Time::DeltaTime() / fdiagonal : 1.0f;
        if (fCurvet >= 1.0f)
        {
            fCurvet = 0.0f;
            if (FlowerAnimator != nullptr)
            {
                FlowerAnimator->SetBool("Eating", false);
            }
            Invoke("OnGetbackBall", 2.0f);
            StopRoutine(kEatingRoutine);
            co_return;
        }
        co_await NextFrame{};
    }
}
