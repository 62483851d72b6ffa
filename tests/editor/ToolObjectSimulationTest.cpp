// The editor's trying-out tools through its scene: the lists, the copies, the drop and the reset,
// dragging and turning copies with the pointer, the zoom slider and the panels.

#include "editor/ToolObjectSimulation.h"

#include "EditorSceneFixture.h"
#include "editor/ToolCamera.h"
#include "editor/ToolObjectManager.h"
#include "editor/ToolObjectSetting.h"
#include "engine/Rigidbody2D.h"
#include "engine/Template.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIToggle.h"

#include <algorithm>

namespace
{
constexpr const char* kSim = "Canvas/Tools/Menus/TryOut";

int IndexOf(const UIDropdown* list, const std::string& name)
{
    const auto& o = list->Options();
    return static_cast<int>(std::find(o.begin(), o.end(), name) - o.begin());
}

TEST_F(EditorSceneTest, ListsHoldTheTemplatesAndOneBallHangsAtATime)
{
    auto* sim = Part<ToolObjectSimulation>(kSim);
    ASSERT_NE(sim, nullptr);
    // The lists name the templates in load order, and the images show the chosen ones.
    const auto obstacles = Templates::LoadAll("0Stage/Object");
    ASSERT_FALSE(obstacles.empty());
    ASSERT_EQ(sim->m_ObjectDropdown->Options().size(), obstacles.size());
    EXPECT_EQ(sim->m_ObjectDropdown->Options().front(), obstacles.front()->Name());
    EXPECT_FALSE(sim->m_ObjectImg->Sprite().empty());
    ASSERT_GE(sim->m_BallDropdown->Options().size(), 2U);
    EXPECT_FALSE(sim->m_BallImg->Sprite().empty());
    // Activation puts one copy of the first obstacle at the origin.
    ASSERT_EQ(sim->m_ObstructionObject.size(), 1U);
    EXPECT_EQ(sim->m_ObstructionObject[0]->Position(), (Vector3{}));

    Node* first = sim->m_BallObject.Get();
    ASSERT_NE(first, nullptr);
    const Handle<Node> firstHeld(first); // taken while it lives: a handle made later would read freed memory
    EXPECT_EQ(first->GetComponent<Rigidbody2D>()->GravityScale(), 0.0f);
    const std::string firstSprite = sim->m_BallImg->Sprite();
    sim->m_BallDropdown->SetValue(1);
    scene.StepFrame();
    EXPECT_FALSE(static_cast<bool>(firstHeld)) << "the first ball copy is gone";
    EXPECT_EQ(RootsTagged("Ball"), 1);
    EXPECT_NE(sim->m_BallImg->Sprite(), firstSprite);
    // The copies carry no game parts: nothing of theirs looks for a stage.
    for (size_t i = 0; i < sim->m_BallObject->BehaviourCount(); ++i)
    {
        const std::string type = sim->m_BallObject->BehaviourAt(i)->GetTypeInfo()->name;
        EXPECT_TRUE(type == "SpriteRenderer" || type == "Rigidbody2D" || type == "CircleCollider2D") << type;
    }

    // Changing the obstacle list adds a copy of the new choice, as the add button does.
    sim->m_ObjectDropdown->SetValue(2);
    TapNode("Canvas/Tools/Menus/TryOut/AddButton");
    EXPECT_EQ(sim->m_ObstructionObject.size(), 3U);
    EXPECT_EQ(sim->m_ObstructionObject[2]->Name(), obstacles[2]->Name());
}

TEST_F(EditorSceneTest, DropThenResetBringsEverythingBack)
{
    auto* sim = Part<ToolObjectSimulation>(kSim);
    ASSERT_NE(sim, nullptr);
    sim->OnAddObstructionObject();
    sim->m_ObstructionObject[0]->SetPosition({4.0f, -3.0f, 0.0f});
    sim->m_ObstructionObject[1]->SetPosition({-6.0f, 2.0f, 0.0f});
    sim->m_ObstructionObject[1]->SetEulerAngles({0.0f, 0.0f, 30.0f});
    sim->m_BallObject->SetPosition({0.0f, 5.0f, 0.0f});

    scene.StepFrames(30);
    EXPECT_NEAR(sim->m_BallObject->Position().y, 5.0f, 1e-3f) << "it hangs until dropped";
    TapNode("Canvas/Tools/Menus/TryOut/DropButton");
    scene.StepFrames(60);
    Node* ball = sim->m_BallObject.Get();
    EXPECT_LT(ball->Position().y, 1.0f) << "it falls once dropped";

    TapNode("Canvas/Tools/Menus/TryOut/ResetButton");
    auto* body = ball->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->GravityScale(), 0.0f);
    EXPECT_LT(body->Velocity().Magnitude(), 1e-4f);
    scene.StepFrames(20);
    EXPECT_NEAR(ball->Position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(ball->Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(ball->EulerAngles().z, 0.0f, 1e-3f);
    for (const Handle<Node>& copy : sim->m_ObstructionObject)
    {
        EXPECT_EQ(copy->Position(), (Vector3{}));
        EXPECT_EQ(copy->EulerAngles().z, 0.0f);
    }
}

TEST_F(EditorSceneTest, PointerDragsCopiesAndTheSecondaryButtonTurnsOnlyObstacles)
{
    auto* sim = Part<ToolObjectSimulation>(kSim);
    ASSERT_NE(sim, nullptr);
    sim->m_BallObject->SetPosition({0.0f, 5.0f, 0.0f}); // out from under the pointer
    Node* obstacle = sim->m_ObstructionObject[0].Get();
    ASSERT_TRUE(obstacle->CompareTag("Obstruction Object"));
    scene.StepFrame();

    Drag({0.0f, 0.1f}, {3.0f, -2.0f});
    EXPECT_NEAR(obstacle->Position().x, 3.0f, 0.05f);
    EXPECT_NEAR(obstacle->Position().y, -2.0f, 0.05f);
    EXPECT_EQ(obstacle->Position().z, 0.0f);

    // Right button held with the pointer over the obstacle: its x axis points at the pointer.
    Input::QueueMouseMove(ScreenOf({3.0f, -1.9f}));
    Input::QueueMouseButton(1, true, ScreenOf({3.0f, -1.9f}));
    scene.StepFrames(2);
    EXPECT_NEAR(obstacle->EulerAngles().z, 90.0f, 3.0f);
    Input::QueueMouseButton(1, false, ScreenOf({3.0f, -1.9f}));
    scene.StepFrame();

    // A moving floor is tagged "Floor": the same gesture leaves it as it was.
    sim->m_ObjectDropdown->SetValue(IndexOf(sim->m_ObjectDropdown, "MovingFloor"));
    Node* floor = sim->m_ObstructionObject.back().Get();
    ASSERT_EQ(floor->Name(), "MovingFloor");
    ASSERT_FALSE(floor->CompareTag("Obstruction Object"));
    floor->SetPosition({-4.0f, 0.0f, 0.0f});
    scene.StepFrames(2);
    Input::QueueMouseMove(ScreenOf({-3.9f, 0.05f}));
    Input::QueueMouseButton(1, true, ScreenOf({-3.9f, 0.05f}));
    scene.StepFrames(3);
    EXPECT_EQ(floor->EulerAngles().z, 0.0f);
    EXPECT_EQ(floor->GetComponent<ToolObjectManager>()->m_Rot, (Vector3{}));
}

TEST_F(EditorSceneTest, ZoomSliderScalesTheStartingHalfHeight)
{
    auto* cam = Part<ToolCamera>("Main Camera");
    auto* slider = Part<UISlider>("Canvas/Zoom/ZoomSlider");
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(cam->CameraSize(), 7.2f); // 1440 pixels high
    EXPECT_FLOAT_EQ(Camera::Main()->OrthographicSize(), 7.2f);
    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Camera::Main()->OrthographicSize(), 3.6f);
    // By the pointer: pressed at the right end of the track, the largest ratio.
    const CanvasRect track = slider->GetNode()->GetComponent<UIRect>()->ScreenRect();
    Tap({track.max.x - 1.0f, track.Center().y});
    EXPECT_NEAR(Camera::Main()->OrthographicSize(), 7.2f * slider->m_fMaxValue, 0.05f);
}

TEST_F(EditorSceneTest, PanelsFollowTheirListsAndLeavingTheTryOutDropsItsCopies)
{
    auto* setting = Part<ToolObjectSetting>("Canvas/Settings");
    ASSERT_NE(setting, nullptr);
    ASSERT_EQ(setting->m_ObjectsMenu.size(), 2U);
    EXPECT_TRUE(setting->m_ObjectsMenu[0]->ActiveSelf());
    EXPECT_FALSE(setting->m_ObjectsMenu[1]->ActiveSelf());
    setting->m_ObjectDropdown->SetValue(1);
    EXPECT_FALSE(setting->m_ObjectsMenu[0]->ActiveSelf());
    EXPECT_TRUE(setting->m_ObjectsMenu[1]->ActiveSelf());
    EXPECT_TRUE(setting->m_PhysicsObject->ActiveSelf());
    setting->m_PhysicsToggle->SetIsOn(false);
    EXPECT_FALSE(setting->m_PhysicsObject->ActiveSelf());
    setting->m_PhysicsToggle->SetIsOn(true);
    EXPECT_TRUE(setting->m_PhysicsObject->ActiveSelf());

    auto* sim = Part<ToolObjectSimulation>(kSim);
    ASSERT_NE(sim, nullptr);
    Handle<Node> obstacle = sim->m_ObstructionObject[0];
    Handle<Node> ball = sim->m_BallObject;
    sim->GetNode()->SetActive(false);
    scene.StepFrame();
    EXPECT_FALSE(static_cast<bool>(obstacle));
    EXPECT_FALSE(static_cast<bool>(ball));
    EXPECT_EQ(RootsTagged("Ball"), 0);
}
} // namespace
