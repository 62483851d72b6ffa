// The gold shop through the real main scene and the local store: a purchase is granted once and
// saved, a cancelled one gives nothing, one cut short by a kill is granted at the next start, and
// the removal of advertisements comes back on a new progress file.

#include "data/PlayerSaveData.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/GameBoot.h"
#include "services/LocalPurchasing.h"
#include "ui/InAppWindowUI.h"
#include "ui/UIFindManager.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerManager.h"
#include "world/lPlayerResource.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class InAppWindowTest : public ::testing::Test
{
  protected:
    void SetUp() override { Boot(); }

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

// A child confirms a purchase and is killed before the store delivers it: the next start grants it.
TEST_F(InAppWindowTest, APurchaseKilledBeforeItsGrantIsGrantedAtTheNextStart)
{
    Open();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        Window().BuyProductID(InAppWindowUI::productId1);
        // The receipt is written when the player says yes; the grant waits for the next frame.
        const bool asked = Window().Asking();
        Window().OnConfirm(true);
        ::raise(asked ? SIGKILL : SIGTERM);
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the child was not asked";
    scene->StepFrames(3);
    EXPECT_EQ(Gold(), 0) << "this run never bought it";
    Boot();
    EXPECT_EQ(Gold(), 300);
    Boot();
    EXPECT_EQ(Gold(), 300) << "once";
}
} // namespace
