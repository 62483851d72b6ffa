// UI layout, pointer routing, buttons, grids and scroll views.

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGridLayout.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
class Clicks : public Behaviour
{
    TS_BEHAVIOUR(Clicks)
  public:
    int count = 0;
    void OnClicked() { ++count; }
};
TS_REGISTER(Clicks, Behaviour, [](TypeBuilder<Clicks>&) {})

// Knows whether the pointer is over its node (enter and exit).
class Hover : public Behaviour
{
    TS_BEHAVIOUR(Hover)
  public:
    bool inside = false;
    bool HandlesPointer() const override { return true; }
    void OnPointerEnter(const PointerEvent&) override { inside = true; }
    void OnPointerExit(const PointerEvent&) override { inside = false; }
};
TS_REGISTER(Hover, Behaviour, [](TypeBuilder<Hover>&) {})

class UITest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Screen::SetSize(1280, 720); // half the reference resolution: 0.5 screen pixels per canvas unit
        canvasNode = scene.CreateNode("Canvas");
        canvas = canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<UIRect>();
    }

    UIRect* Element(const char* name, Node* parent, Vector2 size, Vector2 pos, bool image = true)
    {
        Node* n = scene.CreateNode(name, parent);
        auto* r = n->AddComponent<UIRect>();
        r->m_vSize = size;
        n->SetLocalPosition({pos.x, pos.y, 0});
        if (image)
        {
            n->AddComponent<UIImage>();
        }
        return r;
    }

    void Tap(Vector2 screen)
    {
        Input::QueueTouch(0, TouchPhase::Began, screen);
        Input::QueueTouch(0, TouchPhase::Ended, screen);
        scene.StepFrames(3);
    }

    Scene scene;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(UITest, RectanglesFollowAnchorsPivotAndScale)
{
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->Size(), (Vector2{2560, 1440}));

    UIRect* centred = Element("Centred", canvasNode, {200, 100}, {100, 0});
    EXPECT_EQ(centred->Rect().min, (Vector2{1280, 670}));
    EXPECT_EQ(centred->ScreenRect().max, (Vector2{740, 385}));

    // Stretched along the bottom edge, 40 units in from each side, pivot at its bottom.
    UIRect* bar = Element("Bar", canvasNode, {-80, 120}, {0, 20});
    bar->m_vAnchorMin = {0, 0};
    bar->m_vAnchorMax = {1, 0};
    bar->m_vPivot = {0.5f, 0};
    EXPECT_EQ(bar->Rect().min, (Vector2{40, 20}));
    EXPECT_EQ(bar->Rect().max, (Vector2{2520, 140}));

    // A child of a scaled parent shrinks with it.
    centred->GetNode()->SetLocalScale({2, 2, 1});
    UIRect* child = Element("Child", centred->GetNode(), {10, 10}, {10, 0});
    EXPECT_EQ(child->Rect().Size(), (Vector2{20, 20}));
    EXPECT_EQ(child->Rect().Center(), (Vector2{1380 + 20, 720}));
}

TEST_F(UITest, ClickReachesTheTopmostButtonOnlyWhenPressedAndReleasedOverIt)
{
    UIRect* under = Element("Under", canvasNode, {400, 400}, {0, 0});
    UIRect* over = Element("Over", canvasNode, {200, 200}, {0, 0});
    auto* underButton = under->GetNode()->AddComponent<UIButton>();
    auto* overButton = over->GetNode()->AddComponent<UIButton>();
    auto* clicks = canvasNode->AddComponent<Clicks>();
    auto* otherClicks = under->GetNode()->AddComponent<Clicks>();
    overButton->OnClick().Add(clicks, &Clicks::OnClicked);
    underButton->OnClick().Add(otherClicks, &Clicks::OnClicked);

    Tap({640, 360}); // the centre: both cover it, the later sibling is on top
    EXPECT_EQ(clicks->count, 1);
    EXPECT_EQ(otherClicks->count, 0);

    Tap({640 + 75, 360}); // only the lower one is here (its half-width is 100 px on screen)
    EXPECT_EQ(otherClicks->count, 1);

    // Pressed on the button, released off it: no click.
    Input::QueueTouch(0, TouchPhase::Began, {640, 360});
    Input::QueueTouch(0, TouchPhase::Moved, {1200, 700});
    Input::QueueTouch(0, TouchPhase::Ended, {1200, 700});
    scene.StepFrames(4);
    EXPECT_EQ(clicks->count, 1);

    overButton->SetInteractable(false);
    Tap({640, 360});
    EXPECT_EQ(clicks->count, 1);
    EXPECT_TRUE(UIEventSystem::HitTest({640, 360}) == over->GetNode());
    EXPECT_EQ(UIEventSystem::HitTest({5, 5}), nullptr);
}

// The hit test skips what cannot be hit (hidden parts, leaves that take no hits, what a scroll view
// clips) without losing what can: a deep leaf under nodes that take none, children of a node
// without a rectangle (laid out in the whole canvas), a canvas drawn later.
TEST_F(UITest, HitTestFindsTheTopmostNodeThatTakesHits)
{
    Node* panel = Element("Panel", canvasNode, {800, 800}, {0, 0}, false)->GetNode();
    Node* deep = Element("Deep", panel, {200, 200}, {-300, 0}, false)->GetNode();
    Element("Leaf", deep, {100, 100}, {0, 0});
    Element("Label", panel, {400, 400}, {-300, 0}, false); // over the leaf, takes no hits
    Element("Hidden", panel, {400, 400}, {300, 0})->GetNode()->SetActive(false);
    Node* group = scene.CreateNode("Group", canvasNode); // no rectangle
    UIRect* corner = Element("Corner", group, {100, 100}, {0, 0});
    corner->m_vAnchorMin = corner->m_vAnchorMax = corner->m_vPivot = {0, 0};
    UIRect* view = Element("View", canvasNode, {200, 200}, {0, 500}, false);
    view->GetNode()->AddComponent<UIScrollView>();
    Element("Inside", view->GetNode(), {100, 100}, {0, 0});
    Element("Outside", view->GetNode(), {100, 100}, {0, 200});
    Node* overlay = scene.CreateNode("Overlay");
    overlay->AddComponent<Canvas>()->SetReferenceResolution({1280, 720}); // one pixel a unit
    overlay->AddComponent<UIRect>();
    UIRect* top = Element("Top", overlay, {40, 40}, {0, 0});
    top->m_vAnchorMin = top->m_vAnchorMax = top->m_vPivot = {0, 0};
    scene.StepFrame();

    struct Case
    {
        Vector2 screen;
        const char* hit; // null: nothing
    };
    const std::vector<Case> cases = {{{490, 360}, "Leaf"}, {{790, 360}, nullptr},  {{45, 45}, "Corner"},
                                     {{10, 10}, "Top"},    {{640, 610}, "Inside"}, {{640, 700}, nullptr},
                                     {{640, 360}, nullptr}};
    for (const Case& c : cases)
    {
        Node* hit = UIEventSystem::HitTest(c.screen);
        EXPECT_EQ(hit != nullptr ? hit->Name() : std::string("none"), c.hit != nullptr ? c.hit : "none")
            << c.screen.x << "," << c.screen.y;
    }

    // A finger dragged over the same points while the tree stays the same is answered from the
    // places the first full hit test noted: the same answers, clips included.
    std::vector<Hover*> hovers;
    for (const char* name : {"Leaf", "Corner", "Top", "Inside", "Outside"})
    {
        Node* n = canvasNode->FindDeep(name);
        hovers.push_back((n != nullptr ? n : overlay->FindDeep(name))->AddComponent<Hover>());
    }
    const auto dragOver = [&](const std::vector<Case>& points)
    {
        for (const Case& c : points)
        {
            Input::QueueTouch(0, TouchPhase::Moved, c.screen);
            scene.StepFrame();
            std::string over = "none";
            for (const Hover* h : hovers)
            {
                over = h->inside ? h->GetNode()->Name() : over;
            }
            EXPECT_EQ(over, c.hit != nullptr ? c.hit : "none") << c.screen.x << "," << c.screen.y;
        }
    };
    Input::QueueTouch(0, TouchPhase::Began, {0, 720});
    scene.StepFrame();
    dragOver(cases);
    dragOver(cases);

    // One part moved at a time between frames: the kept places are worked out again for what lies
    // at or below it, in the whole canvas under a node without a rectangle, on a canvas of its own.
    corner->SetAnchoredPosition({100, 0}); // 50 to 100 px from the left
    dragOver({{{45, 45}, nullptr}, {{75, 25}, "Corner"}});
    deep->SetLocalPosition({0, 0, 0}); // the leaf at the centre
    dragOver({{{490, 360}, nullptr}, {{640, 360}, "Leaf"}});
    top->SetSizeDelta({10, 10});
    dragOver({{{20, 20}, nullptr}, {{8, 8}, "Top"}});
    Input::QueueTouch(0, TouchPhase::Ended, {0, 720});
    scene.StepFrame();
}

TEST_F(UITest, GridPlacesChildrenRowByRowAndScrollViewStaysWithinItsContent)
{
    UIRect* view = Element("View", canvasNode, {1000, 400}, {0, 0});
    auto* scroll = view->GetNode()->AddComponent<UIScrollView>();
    UIRect* content = Element("Content", view->GetNode(), {3000, 400}, {1000, 0}, false);
    scroll->m_Content = content;
    auto* grid = content->GetNode()->AddComponent<UIGridLayout>();
    grid->m_vCellSize = {200, 150};
    grid->m_vSpacing = {50, 50};
    grid->m_iColumns = 3;
    for (int i = 0; i < 5; ++i)
    {
        Element("Cell", content->GetNode(), {1, 1}, {0, 0});
    }
    grid->Layout();
    Node* c = content->GetNode();
    EXPECT_EQ(c->Child(0)->LocalPosition().XY(), (Vector2{-1400, 125}));
    EXPECT_EQ(c->Child(2)->LocalPosition().XY(), (Vector2{-900, 125}));
    EXPECT_EQ(c->Child(3)->LocalPosition().XY(), (Vector2{-1400, -75}));

    // Content starts past its left limit: the first drag clamps it to the view's left edge.
    Input::QueueTouch(0, TouchPhase::Began, {640, 360});
    Input::QueueTouch(0, TouchPhase::Moved, {650, 360});
    scene.StepFrames(2);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 1000.0f);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 0.0f);
    Input::QueueTouch(0, TouchPhase::Moved, {150, 360}); // 500 px left = 1000 canvas units
    scene.StepFrame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition(), 0.5f);
    Input::QueueTouch(0, TouchPhase::Moved, {-2000, 360});
    scene.StepFrame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -1000.0f);
    Input::QueueTouch(0, TouchPhase::Ended, {-2000, 360});
    scene.StepFrame();
    scroll->SetNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 500.0f);
}

// A finger keeps its last hit, and the places of the parts that take hits, while the UI under it
// stays the same, so every change of the UI tree that can move a hit must be seen: each case puts
// the finger over Cover (drawn over Base) or beside it, changes one thing, and checks which handler
// the pointer is over in the next frame, with the finger held still and with it moved a little.
TEST_F(UITest, AFingerFollowsEveryChangeOfTheUIUnderIt)
{
    struct Parts
    {
        Node* back;              // an empty group drawn before Base
        Node* base;              // 1000 x 1000, under everything
        Node* panel;             // 600 x 600 without an image, holds Cover
        Node* cover;             // 300 x 300 with an image
        Node* overlay = nullptr; // a canvas of the case's own, drawn over the main one
    };
    struct Case
    {
        const char* change;
        std::function<void(Parts&)> before; // null: nothing; then the finger is over `first`
        const char* first;
        std::function<void(Parts&)> apply;
        const char* after; // Base, Cover, Panel, Added or none
    };
    // A canvas over the main one with a 400 x 400 part at the centre that handles the pointer.
    const auto overlay = [this](Parts& p)
    {
        p.overlay = scene.CreateNode("Overlay");
        p.overlay->AddComponent<Canvas>()->SetEnabled(false);
        p.overlay->AddComponent<UIRect>();
        Element("Added", p.overlay, {400, 400}, {0, 0})->GetNode()->AddComponent<Hover>();
    };
    const std::vector<Case> cases = {
        {"cover hidden", nullptr, "Cover", [](Parts& p) { p.cover->SetActive(false); }, "Base"},
        {"cover shown", [](Parts& p) { p.cover->SetActive(false); }, "Base",
         [](Parts& p) { p.cover->SetActive(true); }, "Cover"},
        {"its panel hidden", nullptr, "Cover", [](Parts& p) { p.panel->SetActive(false); }, "Base"},
        {"its panel shown", [](Parts& p) { p.panel->SetActive(false); }, "Base",
         [](Parts& p) { p.panel->SetActive(true); }, "Cover"},
        {"cover moved away", nullptr, "Cover",
         [](Parts& p) {
             p.cover->SetLocalPosition({400, 0, 0});
         },
         "Base"},
        {"its panel moved away", nullptr, "Cover",
         [](Parts& p) {
             p.panel->SetLocalPosition({400, 0, 0});
         },
         "Base"},
        {"cover moved away and Base shrunk", nullptr, "Cover",
         [](Parts& p)
         {
             p.cover->SetLocalPosition({400, 0, 0});
             p.base->GetComponent<UIRect>()->SetSizeDelta({100, 100});
         },
         "none"},
        {"cover shrunk", nullptr, "Cover",
         [](Parts& p) {
             p.cover->GetComponent<UIRect>()->SetSizeDelta({100, 100});
         },
         "Base"},
        {"its panel scaled down", nullptr, "Cover",
         [](Parts& p) {
             p.panel->SetLocalScale({0.25f, 0.25f, 1});
         },
         "Base"},
        {"cover anchored to a corner", nullptr, "Cover",
         [](Parts& p)
         {
             p.cover->GetComponent<UIRect>()->SetAnchorMin({0, 0});
             p.cover->GetComponent<UIRect>()->SetAnchorMax({0, 0});
         },
         "Base"},
        {"its panel anchored to a corner", nullptr, "Cover",
         [](Parts& p)
         {
             p.panel->GetComponent<UIRect>()->SetAnchorMin({0, 0});
             p.panel->GetComponent<UIRect>()->SetAnchorMax({0, 0});
         },
         "Base"},
        {"cover pivot moved", nullptr, "Cover",
         [](Parts& p) {
             p.cover->GetComponent<UIRect>()->SetPivot({1, 0.5f});
         },
         "Base"},
        {"its image switched off", nullptr, "Cover",
         [](Parts& p) { p.cover->GetComponent<UIImage>()->SetEnabled(false); }, "Base"},
        {"its image switched on", [](Parts& p) { p.cover->GetComponent<UIImage>()->SetEnabled(false); },
         "Base", [](Parts& p) { p.cover->GetComponent<UIImage>()->SetEnabled(true); }, "Cover"},
        {"its image destroyed", nullptr, "Cover",
         [this](Parts& p) { scene.Destroy(p.cover->GetComponent<UIImage>()); }, "Base"},
        {"an image added to its panel, under it", [this](Parts& p) { scene.Destroy(p.cover); }, "Base",
         [](Parts& p) { p.panel->AddComponent<UIImage>(); }, "none"},
        {"its handler destroyed", nullptr, "Cover",
         [this](Parts& p) { scene.Destroy(p.cover->GetComponent<Hover>()); }, "none"},
        {"a handler added to its panel", [this](Parts& p) { scene.Destroy(p.cover->GetComponent<Hover>()); },
         "none", [](Parts& p) { p.panel->AddComponent<Hover>(); }, "Panel"},
        {"cover destroyed", nullptr, "Cover", [this](Parts& p) { scene.Destroy(p.cover); }, "Base"},
        {"cover moved behind Base", nullptr, "Cover", [](Parts& p) { p.cover->SetParent(p.back, false); },
         "Base"},
        {"a part added over it", nullptr, "Cover",
         [this](Parts&)
         {
             UIRect* added = Element("Added", canvasNode, {400, 400}, {0, 0});
             added->GetNode()->AddComponent<Hover>();
         },
         "Added"},
        {"a canvas over it switched on", overlay, "Cover",
         [](Parts& p) { p.overlay->GetComponent<Canvas>()->SetEnabled(true); }, "Added"},
        {"the canvas made for a bigger screen", nullptr, "Cover",
         [this](Parts&) {
             canvas->SetReferenceResolution({5120, 2880});
         },
         "Base"},
        {"the screen resized", nullptr, "Cover", [](Parts&) { Screen::SetSize(640, 360); }, "none"},
    };
    // 120 canvas units right of the centre: inside Cover (half-width 150), out of it at half the scale.
    const Vector2 finger{640 + 60, 360};
    for (const Case& c : cases)
    {
        for (const bool moves : {false, true})
        {
            SCOPED_TRACE(std::string(c.change) + (moves ? ", the finger moving" : ", the finger still"));
            Screen::SetSize(1280, 720);
            canvas->SetReferenceResolution({2560, 1440});
            Parts p;
            p.back = Element("Back", canvasNode, {0, 0}, {0, 0}, false)->GetNode();
            p.base = Element("Base", canvasNode, {1000, 1000}, {0, 0})->GetNode();
            p.panel = Element("Panel", canvasNode, {600, 600}, {0, 0}, false)->GetNode();
            p.cover = Element("Cover", p.panel, {300, 300}, {0, 0})->GetNode();
            p.base->AddComponent<Hover>();
            p.cover->AddComponent<Hover>();
            if (c.before)
            {
                c.before(p);
            }
            const auto over = [&]() -> std::string
            {
                std::string now = "none";
                for (const char* name : {"Base", "Cover", "Panel", "Added"})
                {
                    const Node* n = canvasNode->FindDeep(name);
                    n = n == nullptr && p.overlay != nullptr ? p.overlay->FindDeep(name) : n;
                    if (const Hover* h = n != nullptr ? n->GetComponent<Hover>() : nullptr;
                        h != nullptr && h->inside)
                    {
                        now = name;
                    }
                }
                return now;
            };
            Input::QueueTouch(0, TouchPhase::Began, finger);
            scene.StepFrames(3); // held still
            ASSERT_EQ(over(), c.first);

            c.apply(p);
            if (moves)
            {
                Input::QueueTouch(0, TouchPhase::Moved, finger + Vector2{2, 2});
            }
            scene.StepFrame();
            EXPECT_EQ(over(), c.after);

            Input::QueueTouch(0, TouchPhase::Ended, finger);
            scene.StepFrame();
            for (size_t i = 0; i < canvasNode->ChildCount(); ++i)
            {
                scene.Destroy(canvasNode->Child(i));
            }
            scene.Destroy(p.overlay);
            scene.StepFrame();
        }
    }
}
} // namespace
