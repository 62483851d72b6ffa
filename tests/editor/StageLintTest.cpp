// The lint panel's checks, one small stage per fault: a clean stage of a launcher, three floors and a
// barrel, and that stage with one thing wrong.

#include "editor/StageLint.h"

#include "EditorSceneFixture.h"
#include "editor/EditorLintPanel.h"
#include "editor/EditorStagePanel.h"
#include "engine/Collider2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/UIText.h"

#include <functional>

namespace
{
using Kind = StageLint::Kind;

// One row of the table: a change made to the clean stage, and the single fault it must cause.
struct Case
{
    const char* name;
    std::function<void(StageLayout&, Scene&)> spoil;
    // Not looked at for the clean case, which leaves the loop before kinds are compared.
    Kind kind;
    // Its size must also equal the number of entries the fault carries, so an empty list means a
    // fault tied to no entry.
    std::vector<std::string> named; // entries the one fault names
};

TEST_F(EditorSceneTest, LintNamesEachFaultOnce)
{
    EditorStagePanel* panel = EditorStagePanel::Current();
    // The numbers in the names are places in the layout counted from zero: the launcher is 0, the
    // floors 1 to 3, the barrel 4, and the first piece a case adds is 5.
    const std::vector<Case> cases = {
        {"clean", [](StageLayout&, Scene&) {}, Kind::Overlap, {}},
        {"two barrels in one another",
         [](StageLayout& l, Scene& s) {
             l.Place(s, ObjectType::GoalInObject, "Beerbarrel", {4.4f, -5.5f});
         },
         Kind::Overlap,
         {"Beerbarrel #4", "Beerbarrel #5"}},
        {"barrel shut in a box",
         [](StageLayout& l, Scene& s)
         {
             // The walls stand 3.4 to either side of the barrel at x = 4, the long floor closes
             // the top and the stage's own floor the bottom. Only the barrel may be named, not the
             // pieces that shut it in.
             l.Place(s, ObjectType::Floor, "TallWall", {0.6f, -4.2f});
             l.Place(s, ObjectType::Floor, "TallWall", {7.4f, -4.2f});
             l.Place(s, ObjectType::Floor, "LongFloor", {4.0f, -3.6f});
         },
         Kind::Unreachable,
         {"Beerbarrel #4"}},
        {"a wall three hundredths thick",
         [](StageLayout& l, Scene& s)
         {
             StageLayout::Entry* wall = l.Place(s, ObjectType::Floor, "TallWall", {-3.0f, -4.2f});
             // Only the collider of the placed copy is made thin; the entry's record is left
             // alone, so the check has to measure the body in the scene.
             auto* box = wall->copy->GetComponentInChildren<BoxCollider2D>();
             box->SetSize({0.03f, 6.0f});
         },
         Kind::ThinWall,
         {"TallWall #5"}},
        {"a floor off the map's side",
         [](StageLayout& l, Scene& s) {
             l.Place(s, ObjectType::Floor, "ShortFloor", {16.0f, 0.0f});
         },
         Kind::OutsideMap,
         {"ShortFloor #5"}},
        {"no launcher", [](StageLayout& l, Scene& s) { l.Remove(s, 0); }, Kind::Unplayable, {}},
    };
    for (const Case& c : cases)
    {
        // Empties the layout, so no case sees the pieces of the one before and the numbering
        // starts at zero again.
        panel->OnNewButton();
        StageLayout& layout = panel->Layout();
        layout.Place(scene, ObjectType::Cannon, "", {-10.5f, -5.65f});
        layout.Place(scene, ObjectType::Floor, "LongFloor", {-8.8f, -6.6f});
        layout.Place(scene, ObjectType::Floor, "LongFloor", {0.0f, -6.6f});
        layout.Place(scene, ObjectType::Floor, "LongFloor", {8.8f, -6.6f});
        layout.Place(scene, ObjectType::GoalInObject, "Beerbarrel", {4.0f, -5.5f});
        c.spoil(layout, scene);
        scene.StepFrames(2); // the bodies take their places in a physics step
        const std::vector<StageLint::Fault> faults = StageLint::Check(layout, scene);
        if (std::string(c.name) == "clean")
        {
            // The message is built only when the expectation fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(faults.empty()) << faults.front().text;
            continue;
        }
        // Exactly one fault: a case also fails if its change sets off a second check.
        ASSERT_EQ(faults.size(), 1U) << c.name << ": " << faults.front().text << " / " << faults.back().text;
        EXPECT_EQ(faults[0].kind, c.kind) << c.name;
        for (const std::string& name : c.named)
        {
            EXPECT_NE(faults[0].text.find(name), std::string::npos) << c.name << ": " << faults[0].text;
        }
        EXPECT_EQ(faults[0].entries.size(), c.named.size()) << c.name;
    }
}

TEST_F(EditorSceneTest, LintPanelListsAndTintsWhatItFound)
{
    EditorStagePanel* panel = EditorStagePanel::Current();
    auto* lint = Part<EditorLintPanel>("Canvas/Tools/Menus/Lint");
    ASSERT_NE(lint, nullptr);
    panel->OnNewButton();
    StageLayout& layout = panel->Layout();
    layout.Place(scene, ObjectType::Cannon, "", {-10.5f, -5.65f});
    layout.Place(scene, ObjectType::Floor, "LongFloor", {0.0f, -6.6f});
    // Third piece placed, so the panel lists it as #2; y = 9 puts it above the map.
    StageLayout::Entry* off = layout.Place(scene, ObjectType::GoalInObject, "Beerbarrel", {0.0f, 9.0f});
    scene.StepFrames(2);

    // Showing the panel checks the stage.
    Part<UIDropdown>("Canvas/Tools/MenuDropdown")->SetValue(2);
    scene.StepFrame();
    ASSERT_FALSE(lint->Faults().empty());
    const std::string& list = lint->m_ListText->Text();
    EXPECT_NE(list.find("Beerbarrel #2: at 0.00, 9.00, outside the map"), std::string::npos) << list;
    const auto* sprite = off->copy->GetComponentInChildren<SpriteRenderer>();
    // The same sprite is read again after the second check, so the tint must come off this very
    // copy.
    ASSERT_NE(sprite, nullptr);
    EXPECT_LT(sprite->GetColor().g, 0.5f) << "the barrel is tinted";

    // Moved back onto the map, the next check finds nothing and the tint goes.
    off->copy->SetPosition({0.0f, -5.5f, 0.0f});
    // The copy was moved directly, so its body needs a physics step before the check can find it
    // in the new place.
    scene.StepFrames(2);
    // The panel is already showing, so the check is asked for through its button this time.
    lint->OnCheckButton();
    EXPECT_TRUE(lint->Faults().empty()) << lint->Faults().front().text;
    // Compared exactly with a default Color: the tint must be gone, not just weaker.
    EXPECT_EQ(sprite->GetColor(), Color{});
}
} // namespace
