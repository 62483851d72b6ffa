// The skin shop through the real main scene: tabs, buying with enough and too little gold, the
// unveiling, selecting, and a bought skin flying differently in the next stage.

#include "app/AutomationRunner.h"
#include "data/PlayerSaveData.h"
#include "data/TempFolder.h"
#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/AutomationScript.h"
#include "game/GameBoot.h"
#include "game/PlayerManager.h"
#include "launch/BallMoveManager.h"
#include "launch/ConnonManager.h"
#include "ui/BallCountUI.h"
#include "ui/ItemButtonManager.h"
#include "ui/ItemPanel.h"
#include "ui/ItemShopWindow.h"
#include "ui/PurchaseProductWindow.h"
#include "ui/TabButton.h"
#include "ui/UIFindManager.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerInputManager.h"
#include "world/lPlayerInventoryManager.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerResource.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Runs the shop in the full main scene, with player, inventory and saving as in the game. Presses
// go through the real buttons, and results are read from the gold, the inventory and the slots'
// looks. A test can boot again in its middle to act as a restart: the scene is rebuilt and the
// progress comes back from disk.
class ItemShopTest : public ::testing::Test
{
  protected:
    void SetUp() override { Boot(); }

    // The old scene goes first, so two games do not exist at once. If loading fails, the assertion
    // leaves just this method; called from SetUp that also skips the test body, but a caller in
    // the middle of a test carries on.
    void Boot(const std::filesystem::path& content = {})
    {
        scene.reset();
        Resources::SetRoot(content);
        Debug::SetEcho(false);
        scene = std::make_unique<Scene>();
        std::string error;
        ASSERT_NE(GameBoot::LoadMainScene(*scene, error), nullptr) << error;
        scene->StepFrames(2);
    }

    // Looks parts up by group and registered name in the current scene. Pointers from this and the
    // helpers below become invalid with the next Boot, so fetch them again after it.
    UIManager* Part(UIType group, const char* name) const
    {
        return UIFindManager::instance->OnFindUIObject(group, name);
    }
    ItemShopWindow* Shop() const
    {
        return dynamic_cast<ItemShopWindow*>(Part(UIType::MenuUIType, "ItemShopWindow"));
    }
    ItemPanel* Panel() const { return dynamic_cast<ItemPanel*>(Part(UIType::MenuUIType, "ItemMask")); }
    PurchaseProductWindow* Unveil() const
    {
        return dynamic_cast<PurchaseProductWindow*>(Part(UIType::WindowUIType, "Purchase"));
    }
    // Goes through the global player manager on each call instead of keeping a reference, because
    // a reboot replaces the objects behind it.
    lPlayerResource& Gold() const { return *lPlayerManager::instacne->lPlayerResource(); }
    lPlayerInventoryManager& Inventory() const
    {
        return *lPlayerManager::instacne->lPlayerInventoryManager();
    }

    // Click calls the button directly, without a pointer, so a window lying on top does not block
    // it. The extra frame lets the effects of the click settle before the caller checks them.
    void Press(UIButton* button)
    {
        ASSERT_NE(button, nullptr);
        button->Click();
        scene->StepFrame();
    }
    void OpenShop()
    {
        Node* map = Part(UIType::MenuUIType, "ThemaButton")->GetNode();
        Press(map->FindDeep("ShopButton")->GetComponent<UIButton>());
        ASSERT_TRUE(Shop()->GetNode()->ActiveInHierarchy());
    }
    void Tab(const char* name) { Press(Part(UIType::MenuUIType, name)->GetNode()->GetComponent<UIButton>()); }
    // Gives null when the catalogue has no usable row for that type, which the bad catalogue test
    // relies on.
    ItemButtonManager* Slot(ShopType tab, int type) const { return Panel()->SlotOf(tab, type); }
    // Counts slots by their own active flag, so the result does not depend on whether the shop
    // around them is shown.
    static int ShownSlots(const ItemPanel& panel)
    {
        int n = 0;
        for (ItemButtonManager* slot : panel.Slots())
        {
            n += slot->GetNode()->ActiveSelf() ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<Scene> scene;
};

// The tabs share one set of slots: changing the tab refills them from that tab's rows and hides
// the surplus. The visits to the ball and pet tabs and back check that nothing from the earlier
// tab stays behind.
TEST_F(ItemShopTest, TheMenuButtonOpensTheLauncherTabAndEachTabShowsItsOwnRows)
{
    EXPECT_FALSE(Shop()->GetNode()->ActiveInHierarchy()) << "hidden at start";
    OpenShop();
    ASSERT_EQ(Panel()->CurrentTab(), ShopType::LanuchType);
    EXPECT_EQ(ShownSlots(*Panel()), 11);
    ItemButtonManager* plunger = Slot(ShopType::LanuchType, static_cast<int>(LauncherType::PlungerLanucher));
    ASSERT_NE(plunger, nullptr);
    EXPECT_EQ(plunger->m_ItemImg->Sprite(), "Product/PlungerLanucher");
    EXPECT_EQ(plunger->m_ItemScript->Text(), "10.5") << "power 1050 shown times 0.01";
    EXPECT_EQ(plunger->m_ItemPrice->Text(), "300");
    // The looks are numbered 0 for buy, 1 for owned but not in use, and 2 for in use.
    EXPECT_EQ(plunger->ButtonLook(), 0) << "not owned: buy";
    EXPECT_EQ(Slot(ShopType::LanuchType, 0)->ButtonLook(), 2) << "everyone's first launcher is in use";

    Tab("BallTab");
    EXPECT_EQ(Panel()->CurrentTab(), ShopType::BallType);
    ItemButtonManager* turtle = Slot(ShopType::BallType, static_cast<int>(BallType::TurtleBall));
    ASSERT_NE(turtle, nullptr);
    EXPECT_EQ(turtle->m_ItemScript->Text(), "1.5");
    EXPECT_EQ(Shop()->m_BackGroundImg->Sprite(), "Sprites/Shop/ShopBack1");
    // The tab that was left must change its picture too, not just the one that was pressed.
    auto* launcherTab = dynamic_cast<TabButton*>(Part(UIType::MenuUIType, "LauncherTab"));
    EXPECT_EQ(launcherTab->m_TabImg->Sprite(), "Sprites/Shop/TabOff");

    // Three pets: the slots past them hide on this tab and come back on the others.
    Tab("PetTab");
    EXPECT_EQ(ShownSlots(*Panel()), 3);
    ItemButtonManager* devil = Slot(ShopType::PetType, 0);
    ASSERT_NE(devil, nullptr);
    EXPECT_EQ(devil->m_ItemImg->Sprite(), "Product/DevilMadLock");
    // Pets are listed but cannot be bought: the button takes no presses and its picture is drawn
    // at half opacity.
    EXPECT_FALSE(devil->m_ItemBuyButton->Interactable());
    EXPECT_FLOAT_EQ(devil->m_ItemBuyButton->GetNode()->GetComponent<UIImage>()->GetColor().a, 0.5f);
    Tab("LauncherTab");
    EXPECT_EQ(ShownSlots(*Panel()), 11);
}

// The price is 3000, and the test stands on both sides of it. A purchase moves gold, ownership,
// selection, button look and unveiling together, so a refused one must leave all five as they
// were.
TEST_F(ItemShopTest, BuyingALauncherTakesThePriceOwnsSelectsUnveilsAndIsSavedWhileTooLittleGoldChangesNothing)
{
    OpenShop();
    const auto king = static_cast<int>(LauncherType::KingLauncher);
    ItemButtonManager* slot = Slot(ShopType::LanuchType, king);
    ASSERT_NE(slot, nullptr);

    Gold().SetPlayerGold(2999); // one short
    // The refusal is silent as far as this test goes: the checks below look for the absence of
    // change, including that no unveiling opens.
    Press(slot->m_ItemBuyButton);
    EXPECT_EQ(Gold().PlayerGold(), 2999);
    EXPECT_FALSE(Inventory().OnFindHasLauncher(LauncherType::KingLauncher));
    EXPECT_EQ(Inventory().SelecetLauncher(), LauncherType::NormalLauncher);
    EXPECT_FALSE(Unveil()->GetNode()->ActiveSelf());
    EXPECT_EQ(slot->ButtonLook(), 0);

    Gold().SetPlayerGold(3100);
    // 3100 less 3000 leaves 100, a remainder that also lets the later checks tell a second charge
    // from none.
    Press(slot->m_ItemBuyButton);
    EXPECT_EQ(Gold().PlayerGold(), 100);
    EXPECT_TRUE(Inventory().OnFindHasLauncher(LauncherType::KingLauncher));
    EXPECT_EQ(Inventory().SelecetLauncher(), LauncherType::KingLauncher);
    EXPECT_EQ(slot->ButtonLook(), 2);
    EXPECT_EQ(Slot(ShopType::LanuchType, 0)->ButtonLook(), 1) << "the old one is owned, not in use";
    ASSERT_TRUE(Unveil()->GetNode()->ActiveSelf());
    EXPECT_EQ(Unveil()->ShownLauncher(), king);
    EXPECT_EQ(Unveil()->m_ProductAni->ControllerName(), "Animations/Unveil/KingLauncher");

    // A second press selects; it never charges again.
    Press(slot->m_ItemBuyButton);
    // The same button now stands for an owned launcher, so pressing it takes the selecting path
    // and leaves the 100 gold alone.
    EXPECT_EQ(Gold().PlayerGold(), 100);

    // The unveiling ignores touches for its first half second, then any touch closes it.
    Input::QueueTouch(0, TouchPhase::Began, {640, 360});
    scene->StepFrame();
    Input::QueueTouch(0, TouchPhase::Ended, {640, 360});
    scene->StepFrames(5);
    EXPECT_TRUE(Unveil()->GetNode()->ActiveSelf());
    scene->StepFrames(30);
    Input::QueueTouch(0, TouchPhase::Began, {640, 360});
    scene->StepFrame();
    Input::QueueTouch(0, TouchPhase::Ended, {640, 360});
    scene->StepFrame();
    EXPECT_FALSE(Unveil()->GetNode()->ActiveSelf());

    // Gold and launcher were saved together: a new start has both.
    Boot();
    // These values can only come from the saved progress, as the scene that held them is gone.
    // Gold and launcher are checked as a pair because losing one without the other would rob the
    // player or give the launcher away.
    EXPECT_EQ(Gold().PlayerGold(), 100);
    EXPECT_TRUE(Inventory().OnFindHasLauncher(LauncherType::KingLauncher));
    EXPECT_EQ(Inventory().SelecetLauncher(), LauncherType::KingLauncher);
}

TEST_F(ItemShopTest, BuyingABallSelectsItWithoutUnveilingAndThePictureSelectsAnOwnedSkin)
{
    OpenShop();
    Tab("BallTab");
    ItemButtonManager* turtle = Slot(ShopType::BallType, static_cast<int>(BallType::TurtleBall));
    // Exactly the price, so having just enough must be accepted.
    Gold().SetPlayerGold(1000);
    Press(turtle->m_ItemBuyButton);
    EXPECT_EQ(Gold().PlayerGold(), 0);
    EXPECT_EQ(Inventory().SelectBallType(), BallType::TurtleBall);
    EXPECT_FALSE(Unveil()->GetNode()->ActiveSelf());

    // The plain ball's picture puts it back in use; a picture of a ball not owned does nothing.
    Press(Slot(ShopType::BallType, 0)->m_ProductSpriteButton);
    EXPECT_EQ(Inventory().SelectBallType(), BallType::NormalBall);
    // Pressing the picture of a ball that is not owned must neither select nor buy it, so the
    // plain ball stays in use.
    Press(Slot(ShopType::BallType, static_cast<int>(BallType::FireBall))->m_ProductSpriteButton);
    EXPECT_EQ(Inventory().SelectBallType(), BallType::NormalBall);
    EXPECT_EQ(Gold().PlayerGold(), 0);
}

// A ball catalogue with a negative and a missing price: both rows are named with the file and the
// row and left out, the shop opens with the rest, and the rest sell at their own prices.
TEST_F(ItemShopTest, BadCatalogueRowsAreNamedAndTheShopOpensWithoutThem)
{
    namespace fs = std::filesystem;
    TempFolder content;
    // The real content, linked entry by entry, with a ball catalogue of our own.
    const fs::path real = Resources::Root();
    // Links the entries of one folder into another and leaves out the one named by skip, which the
    // next call or the file written below then supplies as a real entry.
    auto mirror = [](const fs::path& from, const fs::path& to, const char* skip)
    {
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from))
        {
            if (entry.path().filename() != skip)
            {
                fs::create_symlink(entry.path(), to / entry.path().filename());
            }
        }
    };
    // Goes down one level at a time, so the folders on the way to the catalogue are real and the
    // rest are links. Were Data or Item linked whole, writing the catalogue would go through the
    // link and overwrite the real one.
    mirror(real, content.Path(), "Data");
    mirror(real / "Data", content.Path() / "Data", "Item");
    mirror(real / "Data" / "Item", content.Path() / "Data" / "Item", "BallItem.csv");
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before Boot reads it.
    std::ofstream(content.Path() / "Data" / "Item" / "BallItem.csv")
        << "ItemType,Price,Mass\nNormalBall,0,1.0\nMineBall,-300,1.2\nChickBall,,0.8\nTurtleBall,1000,1.5\n";
    // SetUp has already booted once with the real content, and Boot does not clear the log, so old
    // lines are dropped here.
    Debug::ClearCapture();
    Boot(content.Path());

    // Rows are counted from 1 after the heading line: NormalBall is row 1, MineBall with -300 is
    // row 2 and ChickBall with the empty price is row 3.
    EXPECT_TRUE(Debug::HasLine("catalogue Data/Item/BallItem row 2: Price is negative; row skipped"));
    EXPECT_TRUE(Debug::HasLineContaining("catalogue Data/Item/BallItem row 3: Price"));
    OpenShop();
    Tab("BallTab");
    // Four rows less the two bad ones leaves the plain ball and the turtle.
    EXPECT_EQ(ShownSlots(*Panel()), 2);
    EXPECT_EQ(Slot(ShopType::BallType, static_cast<int>(BallType::MineBall)), nullptr);
    ItemButtonManager* turtle = Slot(ShopType::BallType, static_cast<int>(BallType::TurtleBall));
    ASSERT_NE(turtle, nullptr);
    // One gold short and then the exact price show that the turtle kept its own price of 1000 and
    // did not take over one from a skipped row.
    Gold().SetPlayerGold(999);
    Press(turtle->m_ItemBuyButton);
    EXPECT_EQ(Gold().PlayerGold(), 999);
    EXPECT_EQ(Inventory().SelectBallType(), BallType::NormalBall);
    Gold().SetPlayerGold(1000);
    Press(turtle->m_ItemBuyButton);
    EXPECT_EQ(Gold().PlayerGold(), 0);
    EXPECT_EQ(Inventory().SelectBallType(), BallType::TurtleBall);
    // The scene belongs to the fixture and would outlive the local folder its content comes from,
    // so it is torn down first. The content root is shared by the whole program and has to be put
    // back for later tests.
    scene.reset();
    Resources::SetRoot({});
}

// The skins bought are the ones drawn in the next stage: the launcher's base and barrel, every ball
// of the stage, and the ball beside the counter.
TEST_F(ItemShopTest, TheBoughtLauncherAndBallAreTheOnesDrawnInTheStage)
{
    // The amount is the sum of both prices, so the check for 0 below proves that both purchases
    // went through.
    Gold().SetPlayerGold(2300);
    OpenShop();
    Press(Slot(ShopType::LanuchType, static_cast<int>(LauncherType::TankLauncher))->m_ItemBuyButton);
    Tab("BallTab");
    Press(Slot(ShopType::BallType, static_cast<int>(BallType::MineBall))->m_ItemBuyButton);
    ASSERT_EQ(Gold().PlayerGold(), 0);
    std::string error;
    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
    // Gives the stage time to create its launcher and balls and enter them in the registry read
    // below.
    scene->StepFrames(15);

    ObjectList* cannons = StageContext::Registry()->OnGetCannonObjects();
    ASSERT_TRUE(cannons != nullptr && cannons->size() == 1);
    Node* launcher = (*cannons)[0].Get()->GetNode();
    EXPECT_EQ(launcher->GetComponent<SpriteRenderer>()->Sprite(), "Sprites/Cannon/TankLauncher_base");
    EXPECT_EQ(launcher->FindDeep("Barrel")->FindDeep("Sprite")->GetComponent<SpriteRenderer>()->Sprite(),
              "Sprites/Cannon/TankLauncher_barrel");
    ObjectList* balls = StageContext::Registry()->OnGetBallObjects();
    ASSERT_TRUE(balls != nullptr && !balls->empty());
    // Looks at the whole list, since the balls still waiting need the bought skin as much as the
    // loaded one.
    for (const auto& ball : *balls)
    {
        EXPECT_EQ(ball.Get()->GetNode()->GetComponent<SpriteRenderer>()->Sprite(), "Sprites/Ball/MineBall");
    }
    auto* counter = dynamic_cast<BallCountUI*>(Part(UIType::InGameWindowUIType, "BallCount"));
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(counter->m_BallIconImg, nullptr);
    EXPECT_EQ(counter->m_BallIconImg->Sprite(), "Sprites/Ball/MineBall");
}

// The same shot with the plain launcher and with the strongest one bought: the kept winning shot of
// stage 0-0 flies past the barrel with the stronger push, and a softer one reaches it instead.
TEST_F(ItemShopTest, ABoughtLauncherIsUsedOnTheNextStageAndItsForceChangesTheFlight)
{
    // Plays a whole game from a short script and returns its result. The run builds its own game
    // from the saved progress, which is how a launcher bought in the shop reaches it.
    auto play = [&](const char* script)
    {
        scene.reset(); // one game per data folder
        std::string error;
        AutomationOptions options;
        options.script = AutomationScript::Parse(script, error).value_or(std::vector<ScriptCommand>{});
        nlohmann::json report = AutomationRunner::Run(options, error);
        EXPECT_TRUE(error.empty()) << error;
        return std::string(report.value("result", ""));
    };
    const char* kept = "shoot 60 0.95\n";
    // 0.633 is about 0.95 divided by 1.5: too weak for the plain launcher but enough for one that
    // pushes harder.
    const char* soft = "shoot 60 0.633\n";
    // Both shots are played with the plain launcher first, so the reversed results at the end can
    // be put down to the purchase.
    EXPECT_EQ(play(kept), "cleared");
    EXPECT_NE(play(soft), "cleared");

    Boot();
    // Sets the amount outright, so gold left by the runs above does not matter. It equals the
    // price, and the check for 0 confirms the purchase before the shots are repeated.
    Gold().SetPlayerGold(3000);
    OpenShop();
    Press(Slot(ShopType::LanuchType, static_cast<int>(LauncherType::KingLauncher))->m_ItemBuyButton);
    ASSERT_EQ(Gold().PlayerGold(), 0);
    EXPECT_NE(play(kept), "cleared");
    EXPECT_EQ(play(soft), "cleared");
}
} // namespace
