// The buff shop on the real main scene: opened from the item drawer, what it shows and hides while
// open, the packs and their prices from the catalogue, and purchases that are all or nothing.

#include "../data/TempFolder.h"
#include "../game/MainSceneFixture.h"
#include "data/AESEnctyptionProgram.h"
#include "data/PlayerSaveData.h"
#include "data/PlayerSaveStore.h"
#include "data/SaveKey.h"
#include "engine/Node.h"
#include "engine/Storage.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "launch/PlayerInputManager.h"
#include "ui/BuffDetail.h"
#include "ui/BuffItemShop.h"
#include "ui/UIFindManager.h"
#include "ui/UseItemWindow.h"
#include "world/lPlayerInventoryManager.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerResource.h"

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using B = BuffItemType;
using Pack = BuffDetail::ItemBuyCountType;

// The accessors look their object up on each call instead of storing it. Those returning a
// reference dereference the result of the lookup or cast directly, so the scene has to be up and
// the object present with the expected type.
class BuffShopTest : public MainSceneFixture
{
  protected:
    static UIManager* UI(UIType group, std::string_view name)
    {
        return UIFindManager::instance->OnFindUIObject(group, name);
    }
    static BuffItemShop& Shop()
    {
        return *dynamic_cast<BuffItemShop*>(UI(UIType::InGameWindowUIType, "BuffShop"));
    }
    static BuffDetail& Detail() { return *Shop().m_BuffDetail; }
    static UseItemWindow& Drawer()
    {
        return *dynamic_cast<UseItemWindow*>(UI(UIType::InGameWindowUIType, UIFindManager::ItemButton));
    }
    static lPlayerInventoryManager& Inventory()
    {
        return *PlayerManager::instacne->lPlayerInventoryManager();
    }
    static lPlayerResource& Gold() { return *PlayerManager::instacne->lPlayerResource(); }
    static lPlayerLoadManager& Load() { return *PlayerManager::instacne->lPlayerLoadManager(); }
    static PlayerInputManager& LaunchInput()
    {
        return *dynamic_cast<PlayerInputManager*>(PlayerManager::instacne->lPlayerInputManager());
    }
    // Invokes the button's listeners directly, with no touch position involved, then steps one
    // frame so the checks that follow see the result.
    void Click(UIButton* button)
    {
        button->OnClick().Invoke();
        scene.StepFrame();
    }
    // Saves as well as sets, so the file and the memory hold the same gold before a test compares
    // either of them.
    void SetGold(int gold)
    {
        Gold().SetPlayerGold(gold);
        Load().OnFileSave();
    }
    // Reads the save back from disk, decrypting and parsing it, so a check on it does not depend
    // on what the managers hold in memory. A missing file, a failed decryption and a failed parse
    // all give nullopt, and the error text is dropped.
    static std::optional<JsonDataType::PlayerSaveData> FileRecord()
    {
        auto text = Storage::ReadFile(PlayerSaveStore::DefaultFolderPath() + PlayerSaveStore::kFileName);
        auto plain = text ? AESEnctyption::Program::Decrypt(*text, SaveKey::SaveKeyText()) : std::nullopt;
        std::string error;
        return plain ? JsonDataType::PlayerSaveData::FromJsonText(*plain, error) : std::nullopt;
    }
    // The record lists one entry per owned unit, so the stock of a kind is the number of times it
    // occurs.
    static long Stock(const JsonDataType::PlayerSaveData& record, B kind)
    {
        return std::count(record.BuffList().begin(), record.BuffList().end(), kind);
    }
    // Spends every owned unit of a kind, one stage each, so its button opens the shop.
    void SpendAll(B kind)
    {
        // The loop ends because each successful spend is expected to lower the count. A failed
        // ASSERT returns from this helper only, and the calling test carries on.
        while (Inventory().OnBuffItemCount(kind) > 0)
        {
            std::string error;
            ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
            scene.StepFrames(15);
            ASSERT_TRUE(Inventory().OnSpendItem(kind));
        }
        // One more start, also when nothing was owned, so the caller begins in a stage where no
        // buff has been spent yet.
        std::string error;
        ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
        scene.StepFrames(15);
    }
};

TEST_F(BuffShopTest, TheDrawerOpensItWhenNoneIsOwnedAndWhileItShowsTheStageWaits)
{
    SpendAll(B::HomingMissile);
    ASSERT_FALSE(Shop().IsShown());
    // These states are asserted before opening, so the opposite values found later are known to
    // come from the shop.
    ASSERT_TRUE(LaunchInput().IsReadingInput());
    Node* pause = UI(UIType::InGameWindowUIType, "PauseButton")->GetNode();
    Node* gold = UI(UIType::MenuUIType, "PlayerJewelry")->GetNode();
    // The gold display is moved to another parent while the shop is open; its first parent is kept
    // to check that closing puts it back.
    Node* goldHome = gold->Parent();
    Node* badge = UI(UIType::InGameWindowUIType, "ThemaStageText")->GetNode();
    ASSERT_TRUE(pause->ActiveSelf());
    ASSERT_TRUE(badge->ActiveSelf());

    Drawer().OnSpendItem(B::HomingMissile);
    scene.StepFrame();
    ASSERT_TRUE(Shop().IsShown());
    EXPECT_FALSE(Detail().GetNode()->ActiveSelf()) << "the detail opens for one buff at a time";
    EXPECT_FALSE(pause->ActiveSelf());
    EXPECT_NE(gold->Parent(), goldHome);
    EXPECT_TRUE(gold->ActiveInHierarchy()) << "the gold shows above the shop";
    EXPECT_FALSE(badge->ActiveSelf()) << "the gold stands where the stage badge was";
    EXPECT_FALSE(LaunchInput().IsReadingInput());
    EXPECT_FALSE(UIFindManager::instance->OnPlayerIsEnalbeTouchInput());
    // Slot 3 belongs to the homing missile, which SpendAll brought down to zero; slot 0 is
    // compared with the inventory because its stock was left alone.
    EXPECT_EQ(Shop().m_ShopItemCount[3]->Text(), "0");
    EXPECT_EQ(Shop().m_ShopItemCount[0]->Text(),
              std::to_string(Inventory().OnBuffItemCount(B::Orbit_trajectory)));

    // The detail's own close leaves the shop; the shop's close brings everything back.
    Click(Shop().m_ItemBuyButton[2]);
    ASSERT_TRUE(Detail().GetNode()->ActiveSelf());
    Click(Detail().m_ExitButton);
    EXPECT_FALSE(Detail().GetNode()->ActiveSelf());
    EXPECT_TRUE(Shop().IsShown());
    Click(Shop().m_ExitButton);
    EXPECT_FALSE(Shop().IsShown());
    EXPECT_TRUE(pause->ActiveSelf());
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(gold->Parent(), goldHome);
    // Reading input is checked 20 frames after the close, not in the frame of the close itself.
    scene.StepFrames(20);
    EXPECT_TRUE(LaunchInput().IsReadingInput()) << "the launch input is re-armed";
}

TEST_F(BuffShopTest, TheDetailShowsTheCatalogueRowAndThePacks)
{
    // Activates the shop object directly, so the test does not have to use up a buff first as the
    // drawer's own path does.
    Drawer().m_ShopObject->SetActive(true);
    scene.StepFrame();
    Click(Shop().m_ItemBuyButton[0]);
    // Button 0 of the shop and row 0 of the catalogue stand for the same buff.
    const auto& row = Detail().Rows()[0];
    EXPECT_EQ(Detail().m_ItemName->Text(), *CSVReader::GetText(row, "Name"));
    EXPECT_EQ(Detail().m_ItemScipt->Text(), *CSVReader::GetText(row, "Script"));
    EXPECT_EQ(Detail().m_ItemTimeText->Text(), *CSVReader::GetText(row, "Timer"));
    EXPECT_EQ(Detail().m_PriceText[0]->Text(), "50");
    EXPECT_EQ(Detail().m_PriceText[1]->Text(), "100");
    const int price = Detail().Price(0);
    // Whole-number division of the pack's gold by the unit price: at a price of 5 the labels read
    // x10 and x20. The bonus is left out here and has its own text, whose leading spaces are part
    // of the expected value.
    EXPECT_EQ(Detail().m_ItemCountText[0]->Text(), "x" + std::to_string(50 / price));
    EXPECT_EQ(Detail().m_ItemCountText[1]->Text(), "x" + std::to_string(100 / price)) << "bonus shown apart";
    EXPECT_EQ(Detail().m_AddText->Text(), "        +5");
    // No pack has been clicked yet, so this is the selection the detail opens with.
    EXPECT_EQ(Detail().SelectedPack(), Pack::x10);
    EXPECT_TRUE(Detail().m_ItemOutLineImg[0]->ActiveSelf());
    EXPECT_FALSE(Detail().m_ItemOutLineImg[1]->ActiveSelf());
    Click(Detail().m_ItemButton[1]);
    EXPECT_EQ(Detail().SelectedPack(), Pack::x20);
    EXPECT_FALSE(Detail().m_ItemOutLineImg[0]->ActiveSelf());
    EXPECT_TRUE(Detail().m_DisplayPoint[1]->ActiveSelf());
}

// Every pack of every buff gives something for its gold, in every language's catalogue.
TEST_F(BuffShopTest, PacksGiveTheirItemsWithTheBonusAndEveryPackGivesSome)
{
    // At a price of 5 the small pack gives 50 / 5 = 10. The large one gives 100 / 5 = 20 plus a
    // bonus that depends on the buff: 5 for index 0, 2 for index 2, 1 for index 3.
    EXPECT_EQ(BuffDetail::PackItems(0, Pack::x10, 5), 10);
    EXPECT_EQ(BuffDetail::PackItems(0, Pack::x20, 5), 25);
    EXPECT_EQ(BuffDetail::PackItems(3, Pack::x20, 5), 21);
    EXPECT_EQ(BuffDetail::PackItems(2, Pack::x20, 5), 22);
    EXPECT_EQ(BuffDetail::PackItems(4, Pack::x20, 5), 20) << "no bonus past the four buffs";
    for (const char* lang : {"Eng", "Kor", "Tha", "Ven"})
    {
        const auto rows = CSVReader::Read(std::string("Data/Item/Buff/Buff") + lang + "Item");
        // Must be an ASSERT, since the loop below indexes rows 0 to 3.
        ASSERT_EQ(rows.size(), 4u) << lang;
        for (int i = 0; i < 4; ++i)
        {
            // Only the small pack is tried: it buys with half the gold of the large one, so if it
            // gives at least one item the large one does too. A price above 50 would divide down
            // to zero items.
            const int price = CSVReader::GetInt(rows[static_cast<size_t>(i)], "Price").value_or(0);
            EXPECT_GT(BuffDetail::PackItems(i, Pack::x10, price), 0) << lang << " buff " << i;
        }
    }
}

TEST_F(BuffShopTest, BuyingTakesTheGoldAndAddsThePackOrWithTooLittleGoldChangesNothing)
{
    Drawer().m_ShopObject->SetActive(true);
    scene.StepFrame();
    struct Case
    {
        B kind;
        Pack pack;
        int gold;
        bool bought;
    };
    // The refused cases are one gold short of 50 and of 100. The bought ones cover the exact price
    // of each pack and a surplus, where 130 - 100 leaves 30. All cases run on the same scene and
    // save, so stock from one purchase carries into the next.
    for (const Case& c :
         {Case{B::Orbit_trajectory, Pack::x10, 49, false}, Case{B::Orbit_trajectory, Pack::x20, 99, false},
          Case{B::Orbit_trajectory, Pack::x10, 50, true}, Case{B::HomingMissile, Pack::x20, 130, true},
          Case{B::Multiplemissiles, Pack::x20, 100, true}})
    {
        // Kind and gold are packed into one number to tell the cases apart in a failure message.
        SCOPED_TRACE(static_cast<int>(c.kind) * 1000 + c.gold);
        SetGold(c.gold);
        Drawer().m_ShopObject->SetActive(true);
        scene.StepFrame();
        Click(Shop().m_ItemBuyButton[static_cast<size_t>(c.kind)]);
        Click(Detail().m_ItemButton[static_cast<size_t>(c.pack)]);
        // Taken right before the buy click, because earlier cases may already have added units;
        // the checks below compare differences, not totals.
        const int owned = Inventory().OnBuffItemCount(c.kind);
        const auto fileBefore = FileRecord();
        ASSERT_TRUE(fileBefore.has_value());
        Click(Detail().m_BuyButton);

        // The expected units come from PackItems itself, so this checks that the purchase agrees
        // with it; the actual figures are pinned in the pack test above.
        const int units =
            BuffDetail::PackItems(static_cast<int>(c.kind), c.pack, Detail().Price(static_cast<int>(c.kind)));
        const int cost = BuffDetail::PackCost(c.pack);
        EXPECT_EQ(Gold().PlayerGold(), c.bought ? c.gold - cost : c.gold);
        EXPECT_EQ(Inventory().OnBuffItemCount(c.kind), owned + (c.bought ? units : 0));
        EXPECT_EQ(Drawer().CountText(c.kind), std::to_string(Inventory().OnBuffItemCount(c.kind)));
        EXPECT_EQ(Shop().IsShown(), !c.bought) << "a purchase closes the shop";
        EXPECT_EQ(Detail().GetNode()->ActiveSelf(), !c.bought) << "too little gold leaves the detail open";
        const auto file = FileRecord();
        ASSERT_TRUE(file.has_value());
        // Holds for refused purchases too: SetGold saved the same amount, and nothing may have
        // changed since.
        EXPECT_EQ(file->PlayerGold(), Gold().PlayerGold());
        EXPECT_EQ(Stock(*file, c.kind), Stock(*fileBefore, c.kind) + (c.bought ? units : 0));
        // A refused purchase leaves the shop open, so it is closed here before the next case opens
        // it again.
        Shop().Show(false);
        scene.StepFrame();
    }
}

TEST_F(BuffShopTest, ABuiltInBuffShowsItsRealCountInTheShop)
{
    // Makes the drawer show the infinity sign for this buff; the shop is expected to take its
    // number from the inventory instead.
    Drawer().OnItemButtonInfintyCount(B::Protractor);
    ASSERT_EQ(Drawer().CountText(B::Protractor), "∞");
    Drawer().m_ShopObject->SetActive(true);
    scene.StepFrame();
    EXPECT_EQ(Shop().m_ShopItemCount[1]->Text(), std::to_string(Inventory().OnBuffItemCount(B::Protractor)));
}

// A child that buys and is killed at once: the file holds the gold taken and the items added.
TEST_F(BuffShopTest, APurchaseSurvivesAKillRightAfterIt)
{
    // Exactly the cost of the large pack, so a completed purchase leaves 0 in the file. It is
    // saved before the fork, so the child starts from the same record as the snapshot.
    SetGold(100);
    const auto before = FileRecord();
    ASSERT_TRUE(before.has_value());
    // The child works on its own copy of the memory, so the parent's gold and inventory stay as
    // they were. The save file is what both share, which is why the result is read from there.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        Drawer().m_ShopObject->SetActive(true);
        scene.StepFrame();
        // Invoked without Click, so no frame runs between the purchase and the kill; a save put
        // off to a later frame would be lost and fail the test.
        Shop().m_ItemBuyButton[0]->OnClick().Invoke();
        Detail().m_ItemButton[1]->OnClick().Invoke();
        // SIGKILL cannot be caught and runs no destructors or exit handlers, so the save has to be
        // on file by the time OnBuyItem returns. SIGTERM reports a refused purchase to the parent,
        // and the exit code is reached only if the signal did not end the child.
        const bool bought = Detail().OnBuyItem(0);
        ::raise(bought ? SIGKILL : SIGTERM);
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the child did not buy";
    const auto after = FileRecord();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->PlayerGold(), 0);
    EXPECT_EQ(Stock(*after, B::Orbit_trajectory),
              Stock(*before, B::Orbit_trajectory) + BuffDetail::PackItems(0, Pack::x20, Detail().Price(0)));
}
// A missing catalogue says so once; a present one gets a line for each bad row and none for the good.
TEST(BuffCatalogueTest, AMissingCatalogueLogsOneLineAndABadRowItsOwn)
{
    struct Case
    {
        const char* what;
        const char* text; // null: no file
        std::vector<std::string> rowLines;
    };
    // Rows are counted from 1 after the header: B, with price 0, is row 2, and D, with no price
    // field at all, is row 4.
    const Case cases[] = {
        {"missing", nullptr, {}},
        {"row 2 free, row 4 cut short",
         "Name,Price,Script,Timer\nA,5,s,t\nB,0,s,t\nC,5,s,t\nD\n",
         {"row 2", "row 4"}},
        {"good", "Name,Price,Script,Timer\nA,5,s,t\nB,5,s,t\nC,5,s,t\nD,5,s,t\n", {}},
    };
    Debug::SetEcho(false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFolder content;
        if (c.text != nullptr)
        {
            std::filesystem::create_directories(content.Path() / "Data/Item/Buff");
            // All languages get the same text, so the result does not depend on which one the
            // detail loads. Each bad row is expected once, not once per language.
            for (const char* lang : {"Eng", "Kor", "Tha", "Ven"})
            {
                std::ofstream(content.Path() / "Data/Item/Buff" / (std::string("Buff") + lang + "Item.csv"))
                    << c.text;
            }
        }
        Resources::SetRoot(content.Path());
        // Drops the lines of the previous case, so only what this case logs is counted.
        Debug::ClearCapture();
        {
            // The inner scope destroys the scene while the temporary root is still set; the
            // default root is restored afterwards for the tests that follow.
            Scene scene;
            scene.CreateNode("Detail")->AddComponent<BuffDetail>()->OnInitBuffDetail();
        }
        Resources::SetRoot({});
        std::vector<std::string> rows;
        int missing = 0;
        for (const std::string& line : Debug::Captured())
        {
            missing += line.find("not found at") != std::string::npos ? 1 : 0;
            if (const size_t at = line.find(": row "); at != std::string::npos)
            {
                // Skips the colon and space and keeps five characters, as in "row 2". That fits
                // single-digit row numbers only: "row 12" would be cut to "row 1".
                rows.push_back(line.substr(at + 2, 5));
                EXPECT_NE(line.find("has no positive Price"), std::string::npos) << line;
            }
        }
        // Exactly one line for the missing file, so a repeated message fails as much as none; the
        // cases with a file must log no such line.
        EXPECT_EQ(missing, c.text == nullptr ? 1 : 0);
        EXPECT_EQ(rows, c.rowLines);
    }
}
} // namespace
