/*
 * Flies the missile along a five-point curve to the first goal whose type is still CombinedObejct.
 * OnInitObject switches the node on and lays the path, GotoBall moves it once a frame, and either
 * the curve's end or the trigger calls OnHitTarget, which strikes the goal and invokes the
 * collision list. Start puts OnStopRoutine on that list, and stopping resets the progress and the
 * start flag so the same node can fly again.
 */
#include "buffs/HomingMissileItem.h"

#include "buffs/BuffItemHost.h"
#include "buffs/BuffItemObject.h"
#include "data/MacroFunction.h"
#include "data/StaticData.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "world/CannonInterface.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lGameProcessData.h"

TS_REGISTER(HomingMissileItem, DynamicObject,
            [](TypeBuilder<HomingMissileItem>& t) { t.Field("fSpeed", &HomingMissileItem::fSpeed); })

void HomingMissileItem::Awake()
{
    m_PhysicsBody = GetNode()->GetComponent<Rigidbody2D>();
}

// OnInitObject calls this by hand as well as the engine, so the Contains check keeps the hook to
// one entry.
void HomingMissileItem::Start()
{
    // Whatever ends the flight, the missile stops and hides first.
    if (!m_CollsionDelegate.Contains(this, &HomingMissileItem::OnStopRoutine))
    {
        m_CollsionDelegate.Add(this, &HomingMissileItem::OnStopRoutine);
    }
}

void HomingMissileItem::HookPauseQuit(bool add)
{
    BuffItemHost* host = BuffItemHost::Current();
    OnVoidDelegate* quit = host != nullptr ? host->PauseGameQuit() : nullptr;
    if (quit == nullptr)
    {
        return;
    }
    quit->Remove(this, &HomingMissileItem::OnStopRoutine);
    if (add)
    {
        quit->Add(this, &HomingMissileItem::OnStopRoutine);
    }
}

void HomingMissileItem::OnInitObject()
{
    // Outside a running stage the launch is dropped: no routine starts, so no collision signal
    // follows from it.
    if (StageContext::ProcessData() == nullptr || !StageContext::ProcessData()->bGameProceeding())
    {
        return;
    }
    if (!m_bInit)
    {
        m_bInit = true;
        OnSoundRegistration();
    }
    Start(); // the node may be switched on for the first time only now
    HookPauseQuit(true);
    GetNode()->SetActive(true);
    DynamicObject::OnInitObject();
    OnInitBezierPos();
}

BrokenObject* HomingMissileItem::OnFindTarget(Vector2& target)
{
    ObjectList* goals =
        StageContext::Registry() != nullptr ? StageContext::Registry()->OnGetBrokeObjects() : nullptr;
    if (goals == nullptr)
    {
        return nullptr;
    }
    // List order decides, not distance, and target is written only when a goal is found.
    for (const Handle<GameObjectParent>& h : *goals)
    {
        auto* goal = dynamic_cast<BrokenObject*>(h.Get());
        if (goal != nullptr && goal->OnGetType() == BrokenObject::BrokenObjectType::CombinedObejct)
        {
            target = goal->GetNode()->Position().XY();
            return goal;
        }
    }
    return nullptr; // every goal broken: the end point stays where it was
}

void HomingMissileItem::OnControlPoints(Vector2 muzzle, Vector2 target, std::array<Vector2, 5>& points)
{
    // Muzzle (0, 1) and target (8, 3) give (0, 1), (0, 7), (4, 7), (6, 0), (8, 3). The fourth
    // point's height is world 0 whatever the muzzle and target are. The curve starts and ends on
    // the outer points and is only pulled toward the inner three.
    points[0] = muzzle;
    points[4] = target;
    points[1] = {muzzle.x, muzzle.y + kClimb};
    points[2] = {(muzzle.x + target.x) * 0.5f, points[1].y};
    points[3] = {(points[2].x + target.x) * 0.5f, 0.0f};
}

Vector2 HomingMissileItem::OnBezier(const std::array<Vector2, 5>& p, float t)
{
    // Three quadratics over neighbouring points, blended by a fourth at the same t, make the
    // degree-four curve: t = 0 gives p[0] and t = 1 gives p[4].
    const Vector2 a = MacroFunction::QuadraticCurve(p[0], p[1], p[2], t);
    const Vector2 b = MacroFunction::QuadraticCurve(p[1], p[2], p[3], t);
    const Vector2 c = MacroFunction::QuadraticCurve(p[2], p[3], p[4], t);
    return MacroFunction::QuadraticCurve(a, b, c, t);
}

void HomingMissileItem::OnInitBezierPos()
{
    Vector2 muzzle = GetNode()->Position().XY();
    if (CannonInterface* cannon = BuffItemObject::FirstCannon(); cannon != nullptr && cannon->ShotTransform())
    {
        muzzle = cannon->ShotTransform()->Position().XY();
    }
    // Starts from the last path's end point, which is where the missile heads when no goal is
    // left.
    Vector2 target = m_Points[4];
    m_Beerbarrel = OnFindTarget(target);
    OnControlPoints(muzzle, target, m_Points);
    GetNode()->SetPosition({muzzle.x, muzzle.y, 0.0f});
    // A second call in mid-flight lays the path again and puts the missile back at the muzzle, but
    // starts no second routine and leaves fx as it was.
    if (!m_bStartRoutine)
    {
        return;
    }
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Play();
    }
    m_bStartRoutine = false;
    fx = 0.0f;
    StartRoutine(kRoutine, GotoBall());
}

Routine HomingMissileItem::GotoBall()
{
    while (true)
    {
        const Vector2 from = GetNode()->Position().XY();
        // The target may move (a barrel on a moving floor), or have been broken meanwhile.
        if (BrokenObject* goal = OnFindTarget(m_Points[4]))
        {
            // The search has already moved the end point; the inner points stay as laid at launch.
            // When it finds nothing, the old target and end point stand.
            m_Beerbarrel = goal;
        }
        const Vector2 to = OnBezier(m_Points, fx);
        GetNode()->SetPosition({to.x, to.y, 0.0f});
        // Added after the move, so a value above 1 ends the flight without being drawn. With
        // fSpeed 1 and frames of 0.3 s the missile is placed at 0, 0.3, 0.6 and 0.9, and the
        // fourth frame then raises fx to 1.2 and hits.
        fx += fSpeed * Time::DeltaTime();
        // Without movement there is no direction to read, so the old angle stays, as on the first
        // step, which lands on the muzzle.
        if (to.x != from.x || to.y != from.y)
        {
            m_Rot = MacroFunction::GetAngle(from, to) + 270.0f;
            GetNode()->SetEulerAngles({0.0f, 0.0f, m_Rot});
        }
        if (fx > 1.0f)
        {
            OnHitTarget();
            co_return;
        }
        co_await NextFrame{};
    }
}

void HomingMissileItem::OnHitTarget()
{
    // The goal may be gone or already broken on arrival, so it is checked again. The list below is
    // invoked either way, so the turn ends even without a target.
    if (BrokenObject* goal = m_Beerbarrel.Get();
        goal != nullptr && goal->OnGetType() == BrokenObject::BrokenObjectType::CombinedObejct)
    {
        goal->OnObjectCollsion(this);
    }
    m_CollsionDelegate.Invoke();
}

void HomingMissileItem::OnTriggerEnter2D(Collider2D& other)
{
    BrokenObject* goal = m_Beerbarrel.Get();
    // Only the tracked goal counts while the routine runs; the missile passes through other
    // barrels.
    if (goal == nullptr || !Flying() || !other.GetNode()->CompareTag(StaticData::BrokeObjectTag))
    {
        return;
    }
    if (other.GetNode() == goal->GetNode())
    {
        OnHitTarget();
    }
}

void HomingMissileItem::OnStopRoutine()
{
    HookPauseQuit(false);
    fx = 0.0f;
    m_Beerbarrel.Reset();
    m_bStartRoutine = true;
    // This can be reached from inside GotoBall, through OnHitTarget and the collision list; the
    // routine then has only its co_return left.
    StopRoutine(kRoutine);
    GetNode()->SetActive(false);
}
