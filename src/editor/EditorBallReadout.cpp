/*
 * Rewrites one text every frame from the try-out tool's test ball. The ball is looked up anew each
 * time, so one that was replaced or removed shows on the next update.
 */
#include "editor/EditorBallReadout.h"

#include "editor/ToolObjectSimulation.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/ui/UIText.h"

#include <cstdio>

TS_REGISTER(
    EditorBallReadout, Behaviour,
    [](TypeBuilder<EditorBallReadout>& t) {
        t.Field("m_Simulation", &EditorBallReadout::m_Simulation).Field("m_Text", &EditorBallReadout::m_Text);
    })

void EditorBallReadout::Update()
{
    if (m_Text == nullptr || m_Simulation == nullptr)
    {
        return;
    }
    Node* ball = m_Simulation->m_BallObject.Get();
    const Rigidbody2D* body = ball != nullptr ? ball->GetComponent<Rigidbody2D>() : nullptr;
    // A missing ball and a ball without a body both end here, so old numbers do not stay on show.
    if (body == nullptr)
    {
        m_Text->SetText("No test ball");
        return;
    }
    const Vector3 p = ball->Position();
    char line[160];
    std::snprintf(line, sizeof line, "Ball at %.2f, %.2f\nSpeed %.2f units/s\nGravity scale %.1f", p.x, p.y,
                  body->Velocity().Magnitude(), body->GravityScale());
    m_Text->SetText(line);
}
