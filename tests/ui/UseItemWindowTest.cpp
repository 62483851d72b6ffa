// The item drawer on the real main scene, stage 0-0: counts, spending by its buttons, the one-second
// press guard, the drawer's slide, and the stage end closing it.

#include "ui/UseItemWindow.h"

#include "../game/MainSceneFixture.h"
#include "app/AutomationRunner.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "game/AutomationScript.h"
#include "game/GameProcess.h"
#include "game/SuccessManager.h"
#include "ui/UIFindManager.h"
#include "world/lPlayerInventoryManager.h"
#include "world/lPlayerManager.h"

#include <algorithm>

namespace
{
using B = BuffItemType;

// The helpers look the drawer up on each call and hold no pointer, so they stay correct when a
// test starts the stage again.
class UseItemWindowTest : public MainSceneFixture
{
  protected:
    // The result of the lookup is dereferenced directly, so this may be called only while the main
    // scene is up and its parts are registered.
    static UseItemWindow& Window()
    {
        return *dynamic_cast<UseItemWindow*>(
            UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, UIFindManager::ItemButton));
    }
    static lPlayerInventoryManager& Inventory()
    {
        return *lPlayerManager::instacne->lPlayerInventoryManager();
    }
    // Runs the button's handler without a touch. The kind is used as an index, so the button list
    // must keep the order of the enum.
    static void Press(B kind) { Window().m_ItemSpendButton[static_cast<size_t>(kind)]->OnClick().Invoke(); }
    // The drawer's place is its local x: -840 when shut and 0 when open.
    static float DrawerX() { return Window().m_InventoryTransform->GetNode()->LocalPosition().x; }
    static bool Logged(const std::string& line)
    {
        const auto& lines = Debug::Captured();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(UseItemWindowTest, ShowsTheStockAndSpendsOnePressASecond)
{
    ASSERT_TRUE(Window().IsShown());
    EXPECT_EQ(Window().CountText(B::Orbit_trajectory), "5");
    EXPECT_EQ(Window().CountText(B::Protractor), "5");
    EXPECT_EQ(Window().CountText(B::Multiplemissiles), "2");
    EXPECT_EQ(Window().CountText(B::HomingMissile), "1");

    Press(B::Protractor);
    EXPECT_EQ(Window().CountText(B::Protractor), "4");
    Press(B::Orbit_trajectory); // within the second: ignored
    EXPECT_EQ(Window().CountText(B::Orbit_trajectory), "5");
    // At 60 frames a second, 65 frames are about 1.08 seconds, just past the guard. The same wait
    // comes before later presses, so that a refusal there has another cause.
    scene.StepFrames(65);
    Press(B::Orbit_trajectory);
    EXPECT_EQ(Window().CountText(B::Orbit_trajectory), "4");

    // A kind already in use this stage: nothing, and no shop.
    scene.StepFrames(65);
    Debug::ClearCapture();
    Press(B::Protractor);
    EXPECT_EQ(Window().CountText(B::Protractor), "4");
    // The count alone cannot tell a silent refusal from an attempt to open the shop, so the log is
    // checked too.
    EXPECT_FALSE(Logged("UseItemWindow: no buff shop to open yet"));

    // The homing missile spent: the multiple missiles button does nothing this stage.
    scene.StepFrames(65);
    Press(B::HomingMissile);
    EXPECT_EQ(Window().CountText(B::HomingMissile), "0");
    scene.StepFrames(65);
    Press(B::Multiplemissiles);
    EXPECT_EQ(Window().CountText(B::Multiplemissiles), "2");

    // None owned: the buff shop opens.
    std::string error;
    // The new stage clears the limits on kinds already used, while the homing missile count stays
    // at 0. The press below is therefore turned down for lack of stock.
    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
    scene.StepFrames(15);
    Debug::ClearCapture();
    // The shop is confirmed shut first, so finding it open later is the work of the press.
    ASSERT_FALSE(Window().m_ShopObject->ActiveSelf());
    Press(B::HomingMissile);
    EXPECT_TRUE(Window().m_ShopObject->ActiveSelf());
    Window().m_ShopObject->SetActive(false);
    Window().OnItemButtonInfintyCount(B::Protractor);
    EXPECT_EQ(Window().CountText(B::Protractor), "∞");
}

TEST_F(UseItemWindowTest, TheDrawerSlidesOpenAndShutAndTheStageEndClosesIt)
{
    EXPECT_EQ(DrawerX(), -840.0f);
    Window().OnItemInventoryAtive();
    // Ten frames are a small part of the slide, so the drawer is caught while moving and its icon
    // partly turned.
    scene.StepFrames(10);
    ASSERT_TRUE(Window().Moving());
    EXPECT_NE(Window().m_ItemActiveIcon->LocalEulerAngles().z, 0.0f);
    Debug::ClearCapture();
    Window().OnItemInventoryAtive(); // refused while it moves
    EXPECT_TRUE(Logged("m_bEnalbeAtiveRoutine : False"));
    EXPECT_TRUE(Logged("m_bInventoryAtive : True"));
    // The slide takes one second, or 60 frames; with the ten already run this makes 80, which
    // leaves some margin. Had the second request been accepted, the drawer would not end up open.
    scene.StepFrames(70); // 840 units at 840 a second, at 60 frames a second
    EXPECT_FALSE(Window().Moving());
    EXPECT_EQ(DrawerX(), 0.0f);
    EXPECT_EQ(Window().m_ItemActiveIcon->LocalEulerAngles().z, 0.0f);
    EXPECT_TRUE(Window().InventoryOpen());

    // The stage end is raised by hand, with no clear or failure behind it, so only the drawer's
    // answer to it is seen.
    GameProcess::m_lGameProcess->successManager()->StageEndFuction().Invoke();
    scene.StepFrames(70);
    EXPECT_FALSE(Window().InventoryOpen());
    EXPECT_EQ(DrawerX(), -840.0f);
}
} // namespace

namespace
{
// Runs without the fixture: the automation runner starts the game itself, and the outcome is read
// from its report.
TEST(ItemAutomation, AScriptSpendsBuffsThroughTheDrawerAndStillClears)
{
    Resources::SetRoot({});
    std::string error;
    auto script = Resources::LoadText("Data/Stage0Scripts/StageData0-0");
    ASSERT_TRUE(script.has_value());
    // Three item commands go in front of the stage's own script. Protractor comes twice, so the
    // second try meets the limit of one use per stage.
    auto commands =
        AutomationScript::Parse("item Protractor\nitem Orbit_trajectory\nitem Protractor\n" + *script, error);
    ASSERT_TRUE(commands.has_value()) << error;
    AutomationOptions options;
    options.script = *commands;
    nlohmann::json report = AutomationRunner::Run(options, error);
    ASSERT_TRUE(error.empty()) << error;
    // The refused item must not stop the script; the throws after it still clear the stage.
    EXPECT_EQ(report["result"], "cleared");
    std::vector<std::string> lines;
    for (const auto& line : report["log"])
    {
        // Searching from position 0 makes this a test for the prefix, so other log lines that
        // mention items further in are passed over.
        if (line.get<std::string>().rfind("automation: item", 0) == 0)
        {
            lines.push_back(line.get<std::string>());
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"automation: item Protractor spent",
                                               "automation: item Orbit_trajectory spent",
                                               "automation: item Protractor not spent"}));

    EXPECT_FALSE(AutomationScript::Parse("item Shield\n", error).has_value());
    // An unknown item is refused while parsing, before any game runs, and the message must name
    // the line so that a script's author can find it.
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}
} // namespace
