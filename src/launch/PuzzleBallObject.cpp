/*
 * Tracks whether a puzzle ball still counts as moving and tells the success manager when it does
 * not. A watch begins on request, or on a moving contact once no player ball is left, and tests
 * the velocity frame by frame. The force flag is raised for the watch and lowered before the
 * report, so a reader called during the report already sees this ball as stopped.
 */
#include "launch/PuzzleBallObject.h"

#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lGameProcessData.h"
#include "world/lSuccessManager.h"

#include <algorithm>
#include <cmath>

TS_REGISTER(PuzzleBallObject, DynamicObject, [](TypeBuilder<PuzzleBallObject>&) {})

namespace
{
// Slower than this the ball is lying still and a contact is only it resting on something.
constexpr float MovingSpeed = 0.00001f;

bool PlayerBallsLeft()
{
    ObjectList* balls =
        StageContext::Registry() != nullptr ? StageContext::Registry()->OnGetBallObjects() : nullptr;
    // Handles that test false are skipped, so a list holding only those counts as empty.
    return balls != nullptr && std::any_of(balls->begin(), balls->end(),
                                           [](const Handle<GameObjectParent>& b) { return bool(b); });
}
} // namespace

void PuzzleBallObject::Awake()
{
    // Before the first frame, and before the loader can initialise the ball in the same frame.
    fCheckVelocity = 0.125f;
    m_PhysicsBody = GetNode()->GetComponent<Rigidbody2D>();
}

void PuzzleBallObject::OnInitObject()
{
    // A watch left running would otherwise lower the flag again and report for the freshly
    // initialised ball.
    StopAllRoutines();
    m_bPuzzleBallHasForce = true;
    DynamicObject::OnInitObject();
}

void PuzzleBallObject::OnCheckIsPuzzleBallStopping()
{
    if (GetNode()->ActiveInHierarchy())
    {
        m_bPuzzleBallHasForce = true;
        // One watch at a time: a contact during the watch starts it afresh.
        StopRoutine(IsPuzzleball);
        StartRoutine(IsPuzzleball, IsPuzzleBallStopping());
    }
    else
    {
        m_bPuzzleBallHasForce = false;
        OnReportStopped();
    }
}

void PuzzleBallObject::OnCollsionBrokenStone()
{
    GetNode()->SetActive(false);
    StopAllRoutines();
    m_bPuzzleBallHasForce = false;
    OnReportStopped();
}

void PuzzleBallObject::OnCollisionEnter2D(const Collision2D&)
{
    if (PlayerBallsLeft() || m_PhysicsBody == nullptr)
    {
        return;
    }
    const Vector2 v = m_PhysicsBody->Velocity();
    if (std::sqrt(v.x * v.x + v.y * v.y) >= MovingSpeed)
    {
        OnCheckIsPuzzleBallStopping();
    }
}

Routine PuzzleBallObject::IsPuzzleBallStopping()
{
    while (true)
    {
        if (IsStopped())
        {
            StopAllRoutines();
            m_bPuzzleBallHasForce = false;
            OnReportStopped();
            co_return;
        }
        co_await NextFrame{};
    }
}

bool PuzzleBallObject::IsStopped() const
{
    // Without a body that can move there is nothing to wait for, so a watch ends at its first
    // test.
    if (m_PhysicsBody == nullptr || m_PhysicsBody->GetBodyType() == BodyType::Static)
    {
        return true;
    }
    const Vector2 v = m_PhysicsBody->Velocity();
    // Each axis is tested alone: (0.1, 0.1) passes at 0.125 although its speed is about 0.141.
    return std::fabs(v.x) <= fCheckVelocity && std::fabs(v.y) <= fCheckVelocity;
}

void PuzzleBallObject::OnReportStopped()
{
    if (StageContext::ProcessData() != nullptr && StageContext::ProcessData()->lSuccessManager() != nullptr)
    {
        StageContext::ProcessData()->lSuccessManager()->OnCheckisPuzzleStopping();
    }
}
