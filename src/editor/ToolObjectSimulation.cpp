/*
 * Runs a small test bench: obstacles chosen from one list, one ball from another, and buttons to
 * drop the ball and put everything back. Awake only connects the controls; until OnInitDropDown
 * loads the templates there is nothing to choose and no copy is made. Obstacle copies add up in
 * m_ObstructionObject, while m_BallObject holds a single ball that each new choice replaces.
 * OnDisable destroys them all.
 */
#include "editor/ToolObjectSimulation.h"

#include "editor/EditorCopies.h"
#include "editor/ToolObjectManager.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIImage.h"

TS_REGISTER(ToolObjectSimulation, Behaviour,
            [](TypeBuilder<ToolObjectSimulation>& t)
            {
                t.Field("m_ObjectDropdown", &ToolObjectSimulation::m_ObjectDropdown)
                    .Field("m_ObjectImg", &ToolObjectSimulation::m_ObjectImg)
                    .Field("m_BallDropdown", &ToolObjectSimulation::m_BallDropdown)
                    .Field("m_BallImg", &ToolObjectSimulation::m_BallImg)
                    .Field("m_AddButton", &ToolObjectSimulation::m_AddButton)
                    .Field("m_SimulationButton", &ToolObjectSimulation::m_SimulationButton)
                    .Field("m_ReturnButton", &ToolObjectSimulation::m_ReturnButton)
                    .Field("m_strObjectFolder", &ToolObjectSimulation::m_strObjectFolder)
                    .Field("m_strBallFolder", &ToolObjectSimulation::m_strBallFolder)
                    .Operation("OnInitDropDown", &ToolObjectSimulation::OnInitDropDown)
                    .Operation("OnObjectDropdownImg", &ToolObjectSimulation::OnObjectDropdownImg)
                    .Operation("OnBallDropdownImg", &ToolObjectSimulation::OnBallDropdownImg)
                    .Operation("OnAddObstructionObject", &ToolObjectSimulation::OnAddObstructionObject)
                    .Operation("OnSimulationButton", &ToolObjectSimulation::OnSimulationButton)
                    .Operation("OnReturnButton", &ToolObjectSimulation::OnReturnButton);
            })

namespace
{
// Keeps the order of the templates, so an option's index in the dropdown is also its template's
// index. The pointers must not be null.
std::vector<std::string> NamesOf(const std::vector<const NodeTemplate*>& templates)
{
    std::vector<std::string> names;
    names.reserve(templates.size());
    for (const NodeTemplate* t : templates)
    {
        names.push_back(t->Name());
    }
    return names;
}

const NodeTemplate* Chosen(const std::vector<const NodeTemplate*>& templates, const UIDropdown* list)
{
    if (list == nullptr || templates.empty())
    {
        return nullptr;
    }
    // A negative value becomes a huge size_t and fails the range check below, giving null like any
    // other index past the end.
    const auto i = static_cast<size_t>(list->Value());
    return i < templates.size() ? templates[i] : nullptr;
}
} // namespace

void ToolObjectSimulation::Awake()
{
    // The two lists are required, while each button below is optional and connected only if set.
    if (m_ObjectDropdown == nullptr || m_BallDropdown == nullptr)
    {
        Debug::LogError("ToolObjectSimulation: m_ObjectDropdown or m_BallDropdown is not set");
        return;
    }
    m_ObjectDropdown->OnValueChanged().Add(this, &ToolObjectSimulation::OnObjectDropdownImg);
    m_BallDropdown->OnValueChanged().Add(this, &ToolObjectSimulation::OnBallDropdownImg);
    if (m_AddButton != nullptr)
    {
        m_AddButton->OnClick().Add(this, &ToolObjectSimulation::OnAddObstructionObject);
    }
    if (m_SimulationButton != nullptr)
    {
        m_SimulationButton->OnClick().Add(this, &ToolObjectSimulation::OnSimulationButton);
    }
    if (m_ReturnButton != nullptr)
    {
        m_ReturnButton->OnClick().Add(this, &ToolObjectSimulation::OnReturnButton);
    }
}

void ToolObjectSimulation::OnInitDropDown()
{
    if (m_ObjectDropdown == nullptr || m_BallDropdown == nullptr)
    {
        return;
    }
    // Cleared first, so calling this again replaces the options instead of appending to them.
    m_ObjectDropdown->ClearOptions();
    m_BallDropdown->ClearOptions();
    // The templates must be loaded before the handler call below, because Chosen looks them up in
    // m_Objects.
    m_Objects = Templates::LoadAll(m_strObjectFolder);
    m_ObjectDropdown->AddOptions(NamesOf(m_Objects));
    // Called directly to show the current choice's picture. It also places a copy of it, so each
    // initialisation adds an obstacle.
    OnObjectDropdownImg();
    m_BallObjects = Templates::LoadAll(m_strBallFolder);
    m_BallDropdown->AddOptions(NamesOf(m_BallObjects));
    OnBallDropdownImg();
}

// Adds to the copies already placed and replaces none. With nothing chosen it does nothing.
void ToolObjectSimulation::AddCopyOfChosen()
{
    const NodeTemplate* chosen = Chosen(m_Objects, m_ObjectDropdown);
    if (chosen == nullptr)
    {
        return;
    }
    // Kinematic: the copy stays where it is dragged and the ball bounces off it.
    Node* copy = EditorCopies::Make(*GetScene(), *chosen, {}, BodyType::Kinematic);
    // Gives the copy its pointer handling, so it can be dragged and, if tagged as an obstacle,
    // turned.
    ToolObjectManager::AttachTo(*copy);
    m_ObstructionObject.emplace_back(copy);
}

void ToolObjectSimulation::OnObjectDropdownImg()
{
    if (const NodeTemplate* chosen = Chosen(m_Objects, m_ObjectDropdown);
        chosen != nullptr && m_ObjectImg != nullptr)
    {
        m_ObjectImg->SetSprite(EditorCopies::SpriteOf(*chosen));
    }
    // Picking an entry in the list places a copy as well as showing its picture, even when no
    // image is set. The add button places further copies of the same choice.
    AddCopyOfChosen();
}

void ToolObjectSimulation::OnBallDropdownImg()
{
    const NodeTemplate* chosen = Chosen(m_BallObjects, m_BallDropdown);
    if (chosen != nullptr && m_BallImg != nullptr)
    {
        m_BallImg->SetSprite(EditorCopies::SpriteOf(*chosen));
    }
    // The old ball goes before the new choice is checked, so an empty choice leaves no ball at
    // all.
    if (Node* old = m_BallObject.Get())
    {
        GetScene()->Destroy(old);
    }
    // Cleared here because the return below would otherwise leave the handle on the destroyed
    // ball.
    m_BallObject.Reset();
    if (chosen == nullptr)
    {
        return;
    }
    // Dynamic, unlike the obstacles, so that it can fall and bounce once gravity is switched on.
    Node* ball = EditorCopies::Make(*GetScene(), *chosen, {}, BodyType::Dynamic);
    if (auto* body = ball->GetComponent<Rigidbody2D>())
    {
        body->SetGravityScale(0.0f); // it hangs in place until dropped
    }
    m_BallObject = Handle<Node>(ball);
}

void ToolObjectSimulation::OnAddObstructionObject()
{
    AddCopyOfChosen();
}

void ToolObjectSimulation::OnSimulationButton()
{
    if (Node* ball = m_BallObject.Get())
    {
        if (auto* body = ball->GetComponent<Rigidbody2D>())
        {
            body->SetGravityScale(1.0f);
            body->WakeUp(); // a ball left hanging a while has gone to sleep
        }
    }
}

void ToolObjectSimulation::OnReturnButton()
{
    // The ball may be gone or never made; the obstacles below are put back either way.
    if (Node* ball = m_BallObject.Get())
    {
        auto* body = ball->GetComponent<Rigidbody2D>();
        if (body != nullptr)
        {
            // The body sleeps while its node is moved. Gravity is switched off before it is woken,
            // so it hangs at the new place until OnSimulationButton drops it again.
            body->Sleep();
            body->SetGravityScale(0.0f);
        }
        // Five units straight above the origin, where the loop below puts the obstacles.
        ball->SetPosition({0.0f, 5.0f, 0.0f});
        if (body != nullptr)
        {
            body->WakeUp();
        }
        ball->SetEulerAngles({});
    }
    // Every obstacle goes to the same point with no rotation, so several of them end up on top of
    // each other and have to be dragged apart. Handles whose node is gone are skipped.
    for (const Handle<Node>& h : m_ObstructionObject)
    {
        if (Node* copy = h.Get())
        {
            copy->SetEulerAngles({});
            copy->SetPosition({});
        }
    }
}

// Removes what this tool put into the scene. The loaded templates stay in m_Objects and
// m_BallObjects, so new copies can be made later without loading again.
void ToolObjectSimulation::OnDisable()
{
    Scene* scene = GetScene();
    for (const Handle<Node>& h : m_ObstructionObject)
    {
        if (Node* copy = h.Get())
        {
            scene->Destroy(copy);
        }
    }
    // The handles are dropped along with their copies, so OnReturnButton doesn't go through dead
    // entries later.
    m_ObstructionObject.clear();
    if (Node* ball = m_BallObject.Get())
    {
        scene->Destroy(ball);
    }
    m_BallObject.Reset();
}
