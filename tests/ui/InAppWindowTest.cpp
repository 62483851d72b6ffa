// The gold shop through the real main scene and the local store: a purchase is granted once and
// saved, a cancelled one gives nothing, one cut short by a kill is granted at the next start, and
// the removal of advertisements comes back on a new progress file.

#include "data/PlayerSaveData.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/GameBoot.h"
#include "game/PlayerLoadManager.h"
#include "services/LocalPurchasing.h"
#include "ui/InAppWindowUI.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerManager.h"
#include "world/lPlayerResource.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class InAppWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override { Boot(); }
    void TearDown() override { Screen::SetSize(1280, 720); }

    void Boot()
    {
        scene.reset();
        Resources::SetRoot({});
        Debug::SetEcho(false);
        Debug::ClearCapture();
        scene = std::make_unique<Scene>();
        std::string error;
        ASSERT_NE(GameBoot::LoadMainScene(*scene, error), nullptr) << error;
        scene->StepFrames(3);
    }

    InAppWindowUI& Window() const
    {
        return *dynamic_cast<InAppWindowUI*>(
            UIFindManager::instance->OnFindUIObject(UIType::WindowUIType, InAppWindowUI::kName));
    }
    int Gold() const { return lPlayerManager::instacne->lPlayerResource()->PlayerGold(); }
    bool AdRemove() const { return lPlayerManager::instacne->lPlayerLoadManager()->AdRemove(); }
    UIButton* Product(const char* name) const
    {
        return Window().GetNode()->FindDeep(name)->GetComponent<UIButton>();
    }
    void Open()
    {
        Node* map = UIFindManager::instance->OnFindUIObject(UIType::MenuUIType, "ThemaButton")->GetNode();
        map->FindDeep("InAppButton")->GetComponent<UIButton>()->Click();
        scene->StepFrame();
        ASSERT_TRUE(Window().GetNode()->ActiveSelf());
    }
    void Buy(const char* button, bool yes)
    {
        Product(button)->Click();
        scene->StepFrame();
        ASSERT_TRUE(Window().Asking());
        (yes ? Window().m_ConfirmYes : Window().m_ConfirmNo)->Click();
        scene->StepFrames(2);
    }

    std::unique_ptr<Scene> scene;
    std::string why;
};

TEST_F(InAppWindowTest, APackIsGrantedOnceSavedAndNeverAgainHoweverOftenTheWindowOpens)
{
    ASSERT_TRUE(InAppWindowUI::IsInitialized());
    EXPECT_TRUE(Debug::HasLine("OnInitialized : PASS"));
    Open();
    Product("Diamond4500")->Click();
    scene->StepFrame();
    ASSERT_TRUE(Window().Asking());
    EXPECT_NE(Window().m_ConfirmText->Text().find("no money is involved"), std::string::npos);
    EXPECT_EQ(Gold(), 0) << "nothing before the answer";
    Window().m_ConfirmYes->Click();
    scene->StepFrames(2);
    EXPECT_EQ(Gold(), 4500);
    EXPECT_TRUE(Debug::HasLine("Purchasing product asychronously: 'product_diamond_4500'"));

    for (int i = 0; i < 2; ++i)
    {
        Window().Show(false);
        scene->StepFrame();
        Open();
        scene->StepFrames(3);
    }
    EXPECT_EQ(Gold(), 4500);
    Boot();
    EXPECT_EQ(Gold(), 4500) << "saved, and not granted again at the next start";
}

TEST_F(InAppWindowTest, ACancelledPurchaseOrAnUnknownProductGivesNothing)
{
    Open();
    Buy("Diamond300", false);
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(Debug::HasLine(
        "OnPurchaseFailed: FAIL. Product: 'product_diamond_300', PurchaseFailureReason: UserCancelled"));

    Purchasing::Product unknown{
        {"product_diamond_999999", Purchasing::ProductType::Consumable, {}}, true, "t"};
    EXPECT_EQ(Window().ProcessPurchase(Purchasing::PurchaseEventArgs{unknown}),
              Purchasing::PurchaseProcessingResult::Complete);
    EXPECT_EQ(Gold(), 0);

    Window().BuyProductID("product_none");
    EXPECT_TRUE(Debug::HasLine(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"));
    InAppWindowUI::storeController = nullptr;
    Window().BuyProductID("product_diamond_300");
    EXPECT_TRUE(Debug::HasLine("BuyProductID FAIL. Not initialized."));
}

TEST_F(InAppWindowTest, AdRemoveHidesItsButtonAtOnceAndComesBackOnANewProgressFile)
{
    Open();
    Buy("AdRemove", true);
    EXPECT_TRUE(AdRemove());
    EXPECT_FALSE(Window().m_AdRemove->ActiveSelf());

    // A new progress file (a new device, a lost file): the store's receipt restores the removal.
    scene.reset();
    std::filesystem::remove(Storage::DataDir() / "PlayerData.json");
    std::filesystem::remove(Storage::DataDir() / "PlayerData.json.bak");
    Boot();
    EXPECT_TRUE(AdRemove());
    EXPECT_TRUE(Debug::HasLine("ad_remove restored from the store's receipts"));
    Open();
    EXPECT_FALSE(Window().m_AdRemove->ActiveSelf());
}

// A cloud load that takes the removal away brings the tile back at once, and one that carries the
// removal hides it, with the window open as after it is opened again.
TEST_F(InAppWindowTest, TheNoAdsTileFollowsACloudLoad)
{
    lPlayerLoadManager* progress = StageContext::Player()->lPlayerLoadManager();
    const std::string without = progress->OnGetPlayerJsondata();
    Open();
    ASSERT_TRUE(Window().m_AdRemove->ActiveSelf());
    Buy("AdRemove", true);
    ASSERT_FALSE(Window().m_AdRemove->ActiveSelf());
    const std::string with = progress->OnGetPlayerJsondata();
    struct Case
    {
        const std::string* copy;
        bool tile;
        const char* what;
    };
    for (const Case& c :
         {Case{&without, true, "an older copy"}, Case{&with, false, "a copy with the removal"}})
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(progress->OnLoadPlayerData(*c.copy));
        ASSERT_EQ(AdRemove(), !c.tile);
        EXPECT_EQ(Window().m_AdRemove->ActiveSelf(), c.tile) << "while the window is open";
        Window().Show(false);
        scene->StepFrame();
        Open();
        EXPECT_EQ(Window().m_AdRemove->ActiveSelf(), c.tile) << "opened again";
    }
}

// The purchase dialog dims the whole screen, whatever its shape, also when the window is resized
// while it asks: nothing of the theme map around the shop can be pressed meanwhile.
TEST_F(InAppWindowTest, TheDialogsBackdropCoversTheWholeScreenAtEverySize)
{
    struct Shape
    {
        int width;
        int height;
    };
    Open();
    Product("Diamond300")->Click();
    scene->StepFrame();
    ASSERT_TRUE(Window().Asking());
    Node* backdrop = Window().m_ConfirmPanel;
    for (const Shape s : {Shape{1280, 800}, Shape{1920, 1080}, Shape{2560, 1440}, Shape{1080, 1920}})
    {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Screen::SetSize(s.width, s.height);
        scene->StepFrame();
        const CanvasRect r = backdrop->GetComponent<UIRect>()->ScreenRect();
        EXPECT_NEAR(r.min.x, 0.0f, 0.5f);
        EXPECT_NEAR(r.min.y, 0.0f, 0.5f);
        EXPECT_NEAR(r.max.x, static_cast<float>(s.width), 0.5f);
        EXPECT_NEAR(r.max.y, static_cast<float>(s.height), 0.5f);
        const CanvasRect dialog = backdrop->FindDeep("Panel")->GetComponent<UIRect>()->ScreenRect();
        EXPECT_NEAR(dialog.Center().x, s.width * 0.5f, 0.5f);
        EXPECT_NEAR(dialog.Center().y, s.height * 0.5f, 0.5f);
        // The corners, outside the shop's window, land on the backdrop.
        for (const Vector2 corner : {Vector2{2.0f, 2.0f}, Vector2{s.width - 2.0f, s.height - 2.0f}})
        {
            EXPECT_EQ(UIEventSystem::HitTest(corner), backdrop) << corner.x << "," << corner.y;
        }
    }
    Window().m_ConfirmNo->Click();
    scene->StepFrames(2);
    EXPECT_FALSE(backdrop->ActiveSelf());
}

// The window's restore button gives back what is owned for good, once, and never a used-up pack.
// Here the progress was replaced by a cloud copy made before the purchases.
TEST_F(InAppWindowTest, RestoreGivesBackTheRemovalOnceAndNoGold)
{
    lPlayerLoadManager* progress = StageContext::Player()->lPlayerLoadManager();
    const std::string before = progress->OnGetPlayerJsondata();
    Open();
    Buy("AdRemove", true);
    Buy("Diamond300", true);
    ASSERT_TRUE(AdRemove());
    ASSERT_TRUE(progress->OnLoadPlayerData(before));
    ASSERT_FALSE(AdRemove());
    ASSERT_EQ(Gold(), 0);

    UIButton* restore = Window().m_RestoreButton;
    ASSERT_NE(restore, nullptr);
    restore->Click();
    scene->StepFrame();
    EXPECT_TRUE(AdRemove());
    EXPECT_EQ(Gold(), 0) << "a pack is used up, not restored";
    EXPECT_TRUE(Debug::HasLine("RestorePurchases: ad_remove restored"));
    EXPECT_FALSE(Window().m_AdRemove->ActiveSelf());

    const int saves = dynamic_cast<PlayerLoadManager*>(progress)->SaveCount();
    restore->Click();
    scene->StepFrame();
    EXPECT_TRUE(Debug::HasLine("RestorePurchases: nothing to restore"));
    EXPECT_EQ(dynamic_cast<PlayerLoadManager*>(progress)->SaveCount(), saves) << "nothing written twice";

    Boot();
    EXPECT_TRUE(AdRemove()) << "the restore was saved";
    EXPECT_FALSE(Debug::HasLine("ad_remove restored from the store's receipts"));
    EXPECT_EQ(Gold(), 0);

    InAppWindowUI::storeController = nullptr;
    Window().RestorePurchase();
    EXPECT_TRUE(Debug::HasLine("RestorePurchases FAIL. Not initialized."));
}

// A child buys a pack and is killed at one moment of the grant; each later start grants it exactly
// once. The grant's save carries the transaction's id, and the receipt is marked complete in the
// store's own file after it, so every moment between the two files is covered.
TEST_F(InAppWindowTest, APurchaseKilledAnywhereInItsGrantIsGrantedExactlyOnce)
{
    enum class KillAt
    {
        BeforeTheGrantsSave, // the receipt is kept, nothing granted
        BetweenSaveAndMark,  // the gold and the id are on disk, the receipt still pending
        AfterTheMark,        // all done
    };
    struct Case
    {
        KillAt at;
        const char* name;
    };
    const Case cases[] = {{KillAt::BeforeTheGrantsSave, "before the grant's save"},
                          {KillAt::BetweenSaveAndMark, "between the save and the mark"},
                          {KillAt::AfterTheMark, "after the mark"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh data folder each time; the parent holds no scene that could save over the child's files.
        scene.reset();
        for (const char* file : {"PlayerData.json", "PlayerData.json.bak", Purchasing::LocalStore::kFileName})
        {
            std::filesystem::remove(Storage::DataDir() / file);
        }
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            Boot();
            Open();
            Window().BuyProductID(InAppWindowUI::productId1);
            if (!Window().Asking())
            {
                ::_exit(3);
            }
            Window().OnConfirm(true); // the receipt is written; the grant waits for the next frame
            Purchasing::LocalStore& store = Purchasing::LocalStore::Instance();
            if (c.at == KillAt::BetweenSaveAndMark)
            {
                // What the store's delivery does, short of marking the receipt complete.
                Purchasing::Product bought = *store.WithID(InAppWindowUI::productId1);
                bought.transactionID = store.Receipts().back().transaction;
                if (Window().ProcessPurchase(Purchasing::PurchaseEventArgs{bought}) !=
                    Purchasing::PurchaseProcessingResult::Complete)
                {
                    ::_exit(4);
                }
            }
            else if (c.at == KillAt::AfterTheMark)
            {
                scene->StepFrames(2);
            }
            ::raise(SIGKILL);
            ::_exit(5);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped with " << WEXITSTATUS(status);
        ASSERT_EQ(WTERMSIG(status), SIGKILL);

        const std::optional<std::string> ledger =
            Storage::ReadFile(Storage::DataDir() / Purchasing::LocalStore::kFileName, 1u << 20, why);
        ASSERT_TRUE(ledger.has_value()) << why;
        const nlohmann::json receipts = nlohmann::json::parse(*ledger);
        ASSERT_EQ(receipts.size(), 1u);
        EXPECT_EQ(receipts[0]["complete"], c.at == KillAt::AfterTheMark) << "the kill missed its moment";

        Boot();
        EXPECT_EQ(Gold(), 300);
        EXPECT_EQ(Debug::HasLineContaining("was granted before; marked complete"),
                  c.at == KillAt::BetweenSaveAndMark);
        EXPECT_TRUE(Purchasing::LocalStore::Instance().Receipts()[0].complete);
        Boot();
        EXPECT_EQ(Gold(), 300) << "once";
    }
}

// The granted ids ride in the progress record only while their receipts may still come: a long run
// of purchases keeps the list short.
TEST_F(InAppWindowTest, TheProgressKeepsOnlyTheIdsOfPurchasesStillPending)
{
    Open();
    for (int i = 0; i < 3; ++i)
    {
        Buy("Diamond300", true);
    }
    EXPECT_EQ(Gold(), 900);
    const std::vector<std::string>& granted =
        StageContext::Player()->lPlayerLoadManager()->SaveData().GrantedPurchaseList();
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0], Purchasing::LocalStore::Instance().Receipts().back().transaction);
}
} // namespace
