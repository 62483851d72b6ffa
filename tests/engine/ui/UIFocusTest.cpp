// Keyboard and pad focus: which buttons it walks, in what order, and what takes it away.

#include "engine/ui/UIFocus.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Stands in for the launcher: it wants the keys every frame.
class FocusClaimer : public Behaviour
{
    TS_BEHAVIOUR(FocusClaimer)
  protected:
    void Update() override { UIFocus::ClaimKeys(); }
};
TS_REGISTER(FocusClaimer, Behaviour, [](TypeBuilder<FocusClaimer>&) {})

namespace
{
class UIFocusTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Screen::SetSize(1280, 720);
        canvasNode = scene.CreateNode("Canvas");
        canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<UIRect>();
        // Two rows: A B C on top, D below B; canvas units, 0.5 pixels each.
        a = Button("A", {-600, 300});
        b = Button("B", {0, 300});
        c = Button("C", {600, 300});
        d = Button("D", {0, -300});
        for (UIButton* button : {a, b, c, d})
        {
            button->OnClick().Add(this, &UIFocusTest::Clicked);
        }
    }

    UIButton* Button(const char* name, Vector2 pos)
    {
        Node* n = scene.CreateNode(name, canvasNode);
        n->AddComponent<UIRect>()->m_vSize = {300, 150};
        n->SetLocalPosition({pos.x, pos.y, 0});
        n->AddComponent<UIImage>();
        return n->AddComponent<UIButton>();
    }

    void Clicked() { clicked.push_back(UIFocus::Focused()->GetNode()->Name()); }

    void Key(KeyCode key, bool shift = false)
    {
        Input::SetKey(KeyCode::Shift, shift);
        Input::SetKey(key, true);
        Input::SetKey(key, false); // a press between two frames still counts
        scene.StepFrame();
        Input::SetKey(KeyCode::Shift, false);
    }

    std::string Focus() const
    {
        return UIFocus::Focused() != nullptr ? UIFocus::Focused()->GetNode()->Name() : "-";
    }

    Scene scene;
    Node* canvasNode = nullptr;
    UIButton* a = nullptr;
    UIButton* b = nullptr;
    UIButton* c = nullptr;
    UIButton* d = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(UIFocusTest, TabWalksInReadingOrderArrowsGoToTheNearestAndEnterPresses)
{
    scene.StepFrame();
    EXPECT_EQ(Focus(), "-"); // a pointer player sees no ring
    std::string walk;
    for (int i = 0; i < 5; ++i)
    {
        Key(KeyCode::Tab);
        walk += Focus();
    }
    EXPECT_EQ(walk, "ABCDA");
    Key(KeyCode::Tab, true);
    EXPECT_EQ(Focus(), "D");

    struct Move
    {
        KeyCode key;
        const char* to;
    };
    // From D: up reaches B straight above, not A or C off to the side.
    const Move moves[] = {{KeyCode::UpArrow, "B"},   {KeyCode::RightArrow, "C"}, {KeyCode::RightArrow, "C"},
                          {KeyCode::LeftArrow, "B"}, {KeyCode::LeftArrow, "A"},  {KeyCode::DownArrow, "D"}};
    for (const Move& m : moves)
    {
        Key(m.key);
        EXPECT_EQ(Focus(), m.to);
    }
    Key(KeyCode::Return);
    Key(KeyCode::Space);
    EXPECT_EQ(clicked, (std::vector<std::string>{"D", "D"}));

    // A press of the pointer takes the focus away.
    Input::QueueTouch(0, TouchPhase::Began, {10, 10});
    scene.StepFrame();
    EXPECT_EQ(Focus(), "-");
}

TEST_F(UIFocusTest, CoveredHiddenAndDisabledButtonsAreSkippedAndAWindowTakesTheFocus)
{
    c->SetInteractable(false);
    d->GetNode()->SetActive(false);
    scene.StepFrame();
    Key(KeyCode::DownArrow); // nothing claims the keys here: the first key shows the focus
    EXPECT_EQ(Focus(), "A");
    EXPECT_TRUE(clicked.empty());
    Key(KeyCode::Tab);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focus(), "A");

    // A window: a backdrop over everything and its own button. The focused button is covered, so
    // the focus moves to the window.
    Node* backdrop = scene.CreateNode("Backdrop", canvasNode);
    auto* r = backdrop->AddComponent<UIRect>();
    r->m_vAnchorMin = {0, 0};
    r->m_vAnchorMax = {1, 1};
    r->m_vSize = {0, 0};
    backdrop->AddComponent<UIImage>();
    Node* ok = scene.CreateNode("Ok", backdrop);
    ok->AddComponent<UIRect>()->m_vSize = {300, 150};
    ok->AddComponent<UIImage>();
    ok->AddComponent<UIButton>();
    scene.StepFrame();
    EXPECT_EQ(Focus(), "-");
    scene.StepFrames(static_cast<int>(UIFocus::kAutoFocusFrames) + 1);
    EXPECT_EQ(Focus(), "Ok");
    EXPECT_EQ(UIFocus::Navigable().size(), 1u);
}

TEST_F(UIFocusTest, WhereTheGameClaimsTheKeysTheyAimAndTabHasAStopForIt)
{
    canvasNode->AddComponent<FocusClaimer>();
    scene.StepFrame();
    Key(KeyCode::UpArrow);
    scene.StepFrames(static_cast<int>(UIFocus::kAutoFocusFrames) + 5); // a keyboard player waits
    Key(KeyCode::Return);
    EXPECT_EQ(Focus(), "-");
    std::string walk;
    for (int i = 0; i < 5; ++i)
    {
        Key(KeyCode::Tab);
        walk += Focus();
    }
    EXPECT_EQ(walk, "ABCD-"); // past the last button the keys go back to the game
    Key(KeyCode::Tab, true);
    EXPECT_EQ(Focus(), "D");
}
} // namespace
