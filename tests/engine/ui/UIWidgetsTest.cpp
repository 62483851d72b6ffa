// Drop-down lists, sliders and toggles, by pointer and by keys.

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIKeyFocus.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"

#include <gtest/gtest.h>

namespace
{
class Counter : public Behaviour
{
    TS_BEHAVIOUR(Counter)
  public:
    int count = 0;
    void OnChanged() { ++count; }
};
TS_REGISTER(Counter, Behaviour, [](TypeBuilder<Counter>&) {})

class WidgetTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Input::Reset();
        UIEventSystem::Reset();
        UIKeyFocus::Clear();
        UIFocus::Reset();
        Screen::SetSize(1280, 720); // 0.5 screen pixels per canvas unit
        canvasNode = scene.CreateNode("Canvas");
        canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<UIRect>();
        counter = canvasNode->AddComponent<Counter>();
    }

    Node* Element(const char* name, Node* parent, Vector2 size, Vector2 pos)
    {
        Node* n = scene.CreateNode(name, parent);
        n->AddComponent<UIRect>()->m_vSize = size;
        n->SetLocalPosition({pos.x, pos.y, 0});
        n->AddComponent<UIImage>();
        return n;
    }

    static Vector2 Centre(Node* n) { return n->GetComponent<UIRect>()->ScreenRect().Center(); }

    void Tap(Vector2 screen)
    {
        Input::QueueTouch(0, TouchPhase::Began, screen);
        Input::QueueTouch(0, TouchPhase::Ended, screen);
        scene.StepFrames(3);
    }

    void Key(KeyCode key)
    {
        Input::SetKey(key, true);
        scene.StepFrame();
        Input::SetKey(key, false);
        scene.StepFrame();
    }

    UIDropdown* MakeDropdown()
    {
        Node* box = Element("Box", canvasNode, {400, 80}, {0, 300});
        Node* label = scene.CreateNode("Label", box);
        label->AddComponent<UIRect>();
        auto* d = box->AddComponent<UIDropdown>();
        d->m_CaptionText = label->AddComponent<UIText>();
        d->AddOptions({"Thorn", "Jelly", "Spring"});
        d->OnValueChanged().Add(counter, &Counter::OnChanged);
        // Something drawn later over where the list opens: the list still comes out on top.
        Element("Cover", canvasNode, {600, 600}, {0, -100});
        scene.StepFrame();
        return d;
    }

    Scene scene;
    Node* canvasNode = nullptr;
    Counter* counter = nullptr;
};

TEST_F(WidgetTest, DropdownOpensOverEverythingAndAClickChooses)
{
    UIDropdown* d = MakeDropdown();
    EXPECT_EQ(d->m_CaptionText->Text(), "Thorn");
    Tap(Centre(d->GetNode()));
    ASSERT_TRUE(d->IsExpanded());
    Node* spring = d->ItemNode(2);
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(d->ItemNode(3), nullptr);
    // The rows lie below the box, and win the hit test over the cover drawn after the box.
    EXPECT_LT(Centre(spring).y, Centre(d->GetNode()).y);
    EXPECT_EQ(UIEventSystem::HitTest(Centre(spring)), spring);

    Tap(Centre(spring));
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->Value(), 2);
    EXPECT_EQ(d->m_CaptionText->Text(), "Spring");
    EXPECT_EQ(counter->count, 1);

    // A click beside the open list shuts it and chooses nothing.
    Tap(Centre(d->GetNode()));
    ASSERT_TRUE(d->IsExpanded());
    Tap({1200, 40});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->Value(), 2);
    EXPECT_EQ(counter->count, 1);
    // Choosing the option already chosen is no change.
    Tap(Centre(d->GetNode()));
    Tap(Centre(d->ItemNode(2)));
    EXPECT_EQ(counter->count, 1);
    // Left open, the list goes with the scene.
    Tap(Centre(d->GetNode()));
    EXPECT_TRUE(d->IsExpanded());
}

TEST_F(WidgetTest, DropdownByKeys)
{
    UIDropdown* d = MakeDropdown();
    Key(KeyCode::DownArrow);
    EXPECT_EQ(d->Value(), 0) << "no key focus before a press";

    Tap(Centre(d->GetNode())); // opens and takes the focus
    Key(KeyCode::Escape);
    EXPECT_FALSE(d->IsExpanded());
    Key(KeyCode::DownArrow);
    EXPECT_EQ(d->Value(), 1);
    Key(KeyCode::DownArrow);
    Key(KeyCode::DownArrow); // past the last option: stays
    EXPECT_EQ(d->Value(), 2);
    EXPECT_EQ(counter->count, 2);

    Key(KeyCode::Space);
    ASSERT_TRUE(d->IsExpanded());
    EXPECT_EQ(d->Highlighted(), 2);
    Key(KeyCode::UpArrow);
    Key(KeyCode::UpArrow);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(d->Highlighted(), 0);
    EXPECT_EQ(d->Value(), 2) << "moving the mark chooses nothing yet";
    Key(KeyCode::Space);
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->Value(), 0);
    EXPECT_EQ(counter->count, 3);

    // New options start over at the first; an empty list opens nothing.
    d->ClearOptions();
    EXPECT_EQ(d->m_CaptionText->Text(), "");
    d->Show();
    EXPECT_FALSE(d->IsExpanded());
}

TEST_F(WidgetTest, SliderFollowsThePointerWithinItsRangeAndSteps)
{
    Node* track = Element("Track", canvasNode, {1000, 60}, {0, 0}); // screen x 390..890
    Node* fill = Element("Fill", track, {1000, 60}, {0, 0});
    auto* s = track->AddComponent<UISlider>();
    s->m_fMinValue = 0.25f;
    s->m_fMaxValue = 1.5f;
    s->m_fKeyStep = 0.1f;
    s->m_Fill = fill->GetComponent<UIImage>();
    s->OnValueChanged().Add(counter, &Counter::OnChanged);
    s->SetValueWithoutNotify(1.0f);
    scene.StepFrame();
    EXPECT_EQ(counter->count, 0);
    EXPECT_FLOAT_EQ(s->NormalizedValue(), 0.6f);
    EXPECT_FLOAT_EQ(s->m_Fill->FillAmount(), 0.6f);

    // Pressed a fifth of the way along, then dragged past the right end.
    Input::QueueTouch(0, TouchPhase::Began, {490, 360});
    scene.StepFrame();
    EXPECT_NEAR(s->Value(), 0.5f, 1e-4f);
    Input::QueueTouch(0, TouchPhase::Moved, {1200, 360});
    scene.StepFrame();
    EXPECT_FLOAT_EQ(s->Value(), 1.5f);
    Input::QueueTouch(0, TouchPhase::Ended, {1200, 360});
    scene.StepFrame();
    EXPECT_EQ(counter->count, 2);

    Key(KeyCode::RightArrow); // at the top already: no change
    EXPECT_EQ(counter->count, 2);
    Key(KeyCode::LeftArrow);
    EXPECT_NEAR(s->Value(), 1.375f, 1e-4f);

    // A button that took the keyboard focus (Tab) has the arrows; the slider leaves them to it.
    Node* other = Element("Button", canvasNode, {200, 100}, {0, -500});
    UIFocus::SetFocus(other->AddComponent<UIButton>());
    Key(KeyCode::LeftArrow);
    EXPECT_NEAR(s->Value(), 1.375f, 1e-4f);
    UIFocus::Clear();
    scene.StepFrame(); // the slider takes its claim on the keys back

    s->m_bWholeNumbers = true;
    s->m_fMinValue = 1.0f;
    s->m_fMaxValue = 9.0f;
    s->SetValue(4.6f);
    EXPECT_FLOAT_EQ(s->Value(), 5.0f);
    Key(KeyCode::RightArrow); // a step of at least one whole number
    EXPECT_FLOAT_EQ(s->Value(), 6.0f);
}

TEST_F(WidgetTest, ToggleFlipsByClickAndSpaceAndShowsItsMark)
{
    Node* box = Element("Toggle", canvasNode, {100, 100}, {0, 0});
    Node* mark = Element("Check", box, {60, 60}, {0, 0});
    auto* t = box->AddComponent<UIToggle>();
    t->m_Checkmark = mark;
    t->OnValueChanged().Add(counter, &Counter::OnChanged);
    scene.StepFrame();
    EXPECT_FALSE(mark->ActiveSelf());

    Tap(Centre(box));
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(mark->ActiveSelf());
    Key(KeyCode::Space);
    EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(counter->count, 2);

    t->m_bInteractable = false;
    Tap(Centre(box));
    Key(KeyCode::Space);
    EXPECT_FALSE(t->IsOn());
    t->SetIsOn(false);
    EXPECT_EQ(counter->count, 2);
}
} // namespace
