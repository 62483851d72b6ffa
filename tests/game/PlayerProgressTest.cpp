// Progress through the real main scene: first start, taking a record over, clears that survive a
// restart, damaged files, cloud copies; gold, score and the buff stock.

#include "data/AESEnctyptionProgram.h"
#include "data/PlayerSaveStore.h"
#include "data/SaveKey.h"
#include "data/StaticData.h"
#include "data/TempFolder.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/PlayerInventoryManager.h"
#include "game/PlayerLoadManager.h"
#include "game/PlayerManager.h"
#include "game/PlayerResource.h"
#include "game/SuccessManager.h"
#include "obstacles/Beerbarrel.h"
#include "ui/PauseWindowUI.h"
#include "ui/UIFindManager.h"
#include "world/BuffItemInterface.h"
#include "world/ItemObjectPool.h"
#include "world/ObjectLoadManager.h"
#include "world/ObjectfindManager.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using JsonDataType::PlayerSaveData;
using B = BuffItemType;

// The thirteen units of the first-start gift, in the order the record stores them. Tests compare
// this list with BuffList() element by element, so a changed order fails as surely as a changed
// number. By kind it makes 5, 5, 2 and 1, the figures Counts() is checked against.
const std::vector<BuffItemType> kGift = {
    B::Orbit_trajectory, B::Orbit_trajectory, B::Orbit_trajectory, B::Orbit_trajectory, B::Orbit_trajectory,
    B::Protractor,       B::Protractor,       B::Protractor,       B::Protractor,       B::Protractor,
    B::Multiplemissiles, B::Multiplemissiles, B::HomingMissile};

// Gives each test a data folder of its own and, once Boot has run, the real main scene working on
// it. Load, Inventory and Gold reach the live objects through PlayerManager::instacne, so they
// need a booted scene; FileRecord reads the disk instead. Comparing the two sides shows whether a
// change was only made or also saved.
class PlayerProgressTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Resources::SetRoot({});
        Debug::ClearCapture();
        // The data folder is global to the process, so the old one is remembered here and put back
        // in TearDown for the tests that follow.
        m_previousDir = Storage::DataDir();
        Storage::SetDataDir(m_folder.Path());
    }
    void TearDown() override
    {
        // The scene goes first, while the data folder setting still points at this test's folder.
        scene.reset();
        Storage::SetDataDir(m_previousDir);
    }

    // Builds the scene the way the game does on start, reading whatever progress file the folder
    // holds at that moment. A test that wants a certain record calls WriteRecord before this.
    void Boot()
    {
        scene = std::make_unique<Scene>();
        std::string error;
        ASSERT_NE(GameBoot::LoadMainScene(*scene, error), nullptr) << error;
        ASSERT_NE(PlayerManager::instacne, nullptr);
    }
    void Restart()
    {
        // Dropped before Boot, because the assignment there constructs the new Scene before it
        // destroys the old one. With the reset, two scenes are not alive together, as in a true
        // restart.
        scene.reset();
        Boot();
    }

    // The cast from the facade's pointer to the concrete class opens members such as LoadOutcome
    // and SaveCount to the tests. The object is looked up on every call since Restart replaces it;
    // a reference kept across a Restart would dangle.
    PlayerLoadManager& Load()
    {
        return *dynamic_cast<PlayerLoadManager*>(PlayerManager::instacne->lPlayerLoadManager());
    }
    PlayerInventoryManager& Inventory()
    {
        return *dynamic_cast<PlayerInventoryManager*>(PlayerManager::instacne->lPlayerInventoryManager());
    }
    PlayerResource& Gold()
    {
        return *dynamic_cast<PlayerResource*>(PlayerManager::instacne->lPlayerResource());
    }

    std::filesystem::path MainFile() const { return m_folder.Path() / "PlayerData.json"; }
    // Decodes the progress file from disk with the game's own key, without touching the live
    // record. The result is empty if the file is missing, does not decrypt or does not parse. Each
    // call reads again, so two calls around a save can differ.
    std::optional<PlayerSaveData> FileRecord() const
    {
        auto text = Storage::ReadFile(MainFile());
        if (!text)
        {
            return std::nullopt;
        }
        auto plain = AESEnctyption::Program::Decrypt(*text, SaveKey::SaveKeyText());
        std::string error;
        return plain ? PlayerSaveData::FromJsonText(*plain, error) : std::nullopt;
    }
    // A progress file as an earlier run would have left it.
    void WriteRecord(const std::function<void(PlayerSaveData&)>& edit)
    {
        // A store separate from the scene's writes the file. Its record is replaced as a whole
        // after the load, so nothing the load put there, such as a gift, remains when edit runs;
        // an edit that does nothing leaves an empty buff stock.
        PlayerSaveStore store(m_folder.Prefix());
        store.OnLoadPlayerData(2, 0);
        store.SaveData() = PlayerSaveData(0, 2, PlayerSaveData::kStageEntriesPerThema, 0, false);
        edit(store.SaveData());
        ASSERT_TRUE(store.OnFileSave());
    }
    // Stock per kind in a fixed order: orbit trajectory, protractor, multiple missiles, homing
    // missile. {0, 2, 0, 1} thus means two protractors and one homing missile.
    std::vector<int> Counts()
    {
        std::vector<int> counts;
        for (B kind : {B::Orbit_trajectory, B::Protractor, B::Multiplemissiles, B::HomingMissile})
        {
            counts.push_back(Inventory().OnBuffItemCount(kind));
        }
        return counts;
    }

    // Declared ahead of the scene because members are destroyed in reverse order: the folder
    // outlives the scene.
    TempFolder m_folder;
    std::filesystem::path m_previousDir;
    std::unique_ptr<Scene> scene;
};

// Keeps every stock message in the order it came, so a test can check the last one, the whole
// sequence, or that there was none.
struct TextLog
{
    std::vector<std::pair<BuffItemType, int>> told;
    void On(BuffItemType kind, int count) { told.emplace_back(kind, count); }
};

// An item that will not start, as the aiming aids refuse while a ball is in flight.
struct RefusingItem : BuffItemInterface
{
    BuffItemType buffType() const override { return B::Orbit_trajectory; }
    // The false is the refusal. OnSpendItem has to pass it on and leave the unit in the stock.
    bool OnInitBuffItem(bool, bool) override { return false; }
    void OnStartItem() override {}
    void OnUpdateItem() override {}
    void OnEndItem() override {}
};

// The folder starts empty, so the boot takes the CreatedNew path. No save is asked for here, yet
// FileRecord finds the gift: creating the record also writes it.
TEST_F(PlayerProgressTest, FirstStartWritesOneBallOneLauncherAndTheThirteenGiftedItems)
{
    Boot();
    EXPECT_EQ(Load().LoadOutcome(), PlayerSaveStore::LoadOutcome::CreatedNew);
    EXPECT_EQ(StaticData::FolderPath, m_folder.Prefix());
    auto record = FileRecord();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->BallInventoryList(), std::vector<BallType>{BallType::NormalBall});
    EXPECT_EQ(record->LauncherList(), std::vector<LauncherType>{LauncherType::NormalLauncher});
    EXPECT_EQ(record->BuffList(), kGift);
    EXPECT_EQ(record->ThemaList().size(), 3u); // the scene's theme count
    EXPECT_EQ(Counts(), (std::vector<int>{5, 5, 2, 1}));

    // The second start reads that file and gives no second gift.
    Restart();
    EXPECT_EQ(Load().LoadOutcome(), PlayerSaveStore::LoadOutcome::Loaded);
    EXPECT_EQ(Counts(), (std::vector<int>{5, 5, 2, 1}));
    EXPECT_EQ(Load().SaveData().BuffList(), kGift);
}

TEST_F(PlayerProgressTest, TheRecordsGoldSkinsAndStockReachTheResourceAndInventory)
{
    WriteRecord(
        [](PlayerSaveData& r)
        {
            // Values that differ from a first start, so that a default left in place anywhere
            // shows up. The two protractors are deliberately not neighbours in the list; the stock
            // still has to count them as 2.
            r.SetPlayerGold(250);
            r.LauncherList().push_back(LauncherType::KingLauncher);
            r.BallInventoryList().push_back(BallType::FireBall);
            r.PlayerSelectItem().SetSelectLauncherType(LauncherType::KingLauncher);
            r.PlayerSelectItem().SetSelectBallType(BallType::FireBall);
            r.BuffList() = {B::Protractor, B::HomingMissile, B::Protractor};
        });
    Boot();
    EXPECT_EQ(Gold().PlayerGold(), 250);
    EXPECT_EQ(Inventory().SelecetLauncher(), LauncherType::KingLauncher);
    EXPECT_EQ(Inventory().SelectBallType(), BallType::FireBall);
    EXPECT_TRUE(Inventory().OnFindHasLauncher(LauncherType::KingLauncher));
    EXPECT_TRUE(Inventory().OnFindHasBall(BallType::FireBall));
    EXPECT_FALSE(Inventory().OnFindHasBall(BallType::MineBall));
    EXPECT_EQ(Counts(), (std::vector<int>{0, 2, 0, 1}));

    // The owned lists are the record's own: selecting back and buying reach the file.
    EXPECT_TRUE(Inventory().OnSelectLauncher(LauncherType::NormalLauncher));
    // The pipe launcher is not owned yet, so the choice is refused and the normal launcher stays
    // selected.
    EXPECT_FALSE(Inventory().OnSelectLauncher(LauncherType::PipeLauncher));
    EXPECT_EQ(Inventory().SelecetLauncher(), LauncherType::NormalLauncher);
    // 250 - 200 leaves 50. The purchase itself does not save; the launcher added next does, and
    // that one save carries both the gold and the new launcher.
    ASSERT_TRUE(Gold().OnBuyProduce(200));
    Inventory().OnAddLauncher(LauncherType::PipeLauncher);
    auto record = FileRecord();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->LauncherList(),
              (std::vector<LauncherType>{LauncherType::NormalLauncher, LauncherType::KingLauncher,
                                         LauncherType::PipeLauncher}));
    // Adding a launcher also selects it: the selection moved from normal to pipe without a call to
    // OnSelectLauncher.
    EXPECT_EQ(record->PlayerSelectItem().SelectLauncherType(), LauncherType::PipeLauncher);
    EXPECT_EQ(record->PlayerGold(), 50);
}

TEST_F(PlayerProgressTest, AClearedStageSurvivesARestartOfTheWholeScene)
{
    Boot();
    std::string error;
    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
    // Lets the launch input start, which happens 0.2 s after the stage.
    scene->StepFrames(15);
    // Gold that has not been saved yet: the success callback must write it.
    Gold().SetPlayerGold(77);
    auto* goals = ObjectfindManager::instance->OnGetBrokeObjects();
    ASSERT_FALSE(goals->empty());
    // Breaks the first goal directly, without a shot. That is enough for the judgement to report
    // success on this stage, and its callback then writes the 77 gold.
    dynamic_cast<Beerbarrel*>((*goals)[0].Get())->BrokeBeerbarrel();
    ASSERT_TRUE(GameProcess::m_lGameProcess->successManager()->OnJugementSuccess());
    ASSERT_TRUE(FileRecord().has_value());
    EXPECT_EQ(FileRecord()->PlayerGold(), 77);

    Load().OnPlayerJsonDataSave(3); // what the success window does with the stars
    Restart();
    const auto& stages = Load().SaveData().ThemaList()[0].StageDataList();
    EXPECT_TRUE(stages[0].bStageClear());
    EXPECT_EQ(stages[0].ClearScore(), 3);
    // A cleared 0-0 opens 0-1 and no more: 0-2 stays locked until its own predecessor is done.
    EXPECT_TRUE(Load().OnStageUnLock(0, 1));
    EXPECT_FALSE(Load().OnStageUnLock(0, 2));
    EXPECT_EQ(Gold().PlayerGold(), 77);
}

TEST_F(PlayerProgressTest, EveryGoldStockAndAdChangeIsSavedButBuyingWaitsForThePurchase)
{
    Boot();
    int changes = 0;
    // Holds a pointer to the local count, so setting changes back to 0 between the cases also
    // resets what the delegate adds to.
    struct Counter
    {
        int* n;
        void On() { ++*n; }
    } counter{&changes};
    Gold().ChangeDelegate().Add(&counter, &Counter::On);

    struct BuyCase
    {
        int gold, price;
        bool bought;
        int left;
    };
    // The edges of affordability: the exact price is enough and leaves 0, one short is refused and
    // leaves 9, and a price of 0 is met by 0 gold and still counts as a change.
    for (const BuyCase& c : {BuyCase{10, 10, true, 0}, BuyCase{9, 10, false, 9}, BuyCase{0, 0, true, 0}})
    {
        Gold().SetPlayerGold(c.gold);
        // Reset after the gold is set, and the save count is read after it too, so only the
        // effects of OnBuyProduce are measured.
        changes = 0;
        const int saves = Load().SaveCount();
        EXPECT_EQ(Gold().OnBuyProduce(c.price), c.bought) << c.gold << " for " << c.price;
        EXPECT_EQ(Gold().PlayerGold(), c.left);
        EXPECT_EQ(changes, c.bought ? 1 : 0);
        EXPECT_EQ(Load().SaveCount(), saves); // the purchase that follows saves
    }

    Gold().SetPlayerGold(5);
    // 5 - 1 = 4 is in the file at once. Unlike OnBuyProduce, OnAddGold saves by itself.
    Gold().OnAddGold(-1); // the continue window's price
    EXPECT_EQ(FileRecord()->PlayerGold(), 4);

    // Giving back a protractor the stock does not have changes nothing, and still saves.
    WriteRecord([](PlayerSaveData&) {});
    // The running scene still holds its old record with the gift; only a restart reads the empty
    // one just written.
    Restart();
    const int before = Load().SaveCount();
    // The false takes a unit out of the record, where true puts one in.
    Load().OnAlloctionBuffItem(B::Protractor, false);
    EXPECT_EQ(Load().SaveCount(), before + 1);
    EXPECT_TRUE(FileRecord()->BuffList().empty());

    EXPECT_FALSE(Load().AdRemove());
    Load().PurchaseAd();
    EXPECT_TRUE(FileRecord()->AdRemove());
    EXPECT_TRUE(Load().AdRemove());
}

TEST_F(PlayerProgressTest, SpendingIsOneOfAKindAtATimeAndEveryStageLoadFreesTheSpentItems)
{
    Boot();
    std::string error;
    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error; // items start only with a ball waiting
    scene->StepFrames(15);
    TextLog log;
    Inventory().TextRenew().Add(&log, &TextLog::On);
    ItemObjectPool& pool = *ItemObjectPool::Instance;
    // Taken before the first spend, so the return of exactly one item can be seen as pooled + 1
    // further down.
    const size_t pooled = pool.pooledObjects[B::Protractor].size();

    ASSERT_TRUE(Inventory().OnSpendItem(B::Protractor));
    // Four protractors are left, but one is in use, and a kind can be spent again only after the
    // running one has ended. The refusal must not cost a unit: the count stays at 5 - 1 = 4.
    EXPECT_FALSE(Inventory().OnSpendItem(B::Protractor));
    EXPECT_FALSE(Inventory().OnEnableSpendItem(B::Protractor));
    EXPECT_EQ(Inventory().OnBuffItemCount(B::Protractor), 4);
    // Copied into a local because FileRecord builds a new record on every call; begin and end must
    // come from the same list.
    const auto afterSpend = FileRecord()->BuffList();
    EXPECT_EQ(std::count(afterSpend.begin(), afterSpend.end(), B::Protractor), 4);

    // The protractor is the only item spent so far, so the front entry is that one.
    BuffItemInterface* spent = Inventory().SpentItems().front();
    Inventory().OnEndSpendBuffItem(spent);
    Inventory().OnEndSpendBuffItem(spent); // ended twice: back in the pool once
    EXPECT_EQ(pool.pooledObjects[B::Protractor].size(), pooled + 1);
    // Ending the first one freed the kind, so a second unit goes and three remain.
    EXPECT_TRUE(Inventory().OnSpendItem(B::Protractor));

    // The last homing missile: count 0, told so, gone from the file.
    ASSERT_TRUE(Inventory().OnSpendItem(B::HomingMissile));
    EXPECT_FALSE(Inventory().OnHasBuff(B::HomingMissile));
    EXPECT_EQ(log.told.back(), std::make_pair(B::HomingMissile, 0));
    const auto stock = FileRecord()->BuffList();
    EXPECT_EQ(std::count(stock.begin(), stock.end(), B::HomingMissile), 0);
    // The stock is empty now, so this spend has nothing to take.
    EXPECT_FALSE(Inventory().OnSpendItem(B::HomingMissile));

    // A stage load frees both kinds at once.
    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
    // Loading a stage ends what is in use but gives no unit back. The two spends below therefore
    // take the third protractor and the first orbit trajectory.
    EXPECT_TRUE(Inventory().SpentItems().empty());
    EXPECT_TRUE(Inventory().OnSpendItem(B::Protractor));
    EXPECT_TRUE(Inventory().OnSpendItem(B::Orbit_trajectory));
    // Leaving the stage from the pause window frees them too.
    auto* pause = dynamic_cast<PauseWindowUI*>(
        UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, PauseWindowUI::kName));
    ASSERT_NE(pause, nullptr);
    // Raises the window's quit delegate directly instead of pressing its button.
    pause->GameQuit().Invoke();
    EXPECT_TRUE(Inventory().SpentItems().empty());

    // Earlier spends have filled the log, and the check below wants exactly the renewal's own
    // messages: one for each kind, including the kind at 0. The numbers sum up the test: 5 - 1 =
    // 4, 5 - 3 = 2, 2 untouched, 1 - 1 = 0.
    log.told.clear();
    Inventory().OnBuffTextRenew();
    EXPECT_EQ(
        log.told,
        (std::vector<std::pair<BuffItemType, int>>{
            {B::Orbit_trajectory, 4}, {B::Protractor, 2}, {B::Multiplemissiles, 2}, {B::HomingMissile, 0}}));
}

TEST_F(PlayerProgressTest, AnItemThatRefusesToStartIsNotSpentAndBoughtUnitsAreSavedAndTold)
{
    WriteRecord([](PlayerSaveData&) {});
    Boot();
    TextLog log;
    Inventory().TextRenew().Add(&log, &TextLog::On);
    RefusingItem refusing;
    Inventory().OnAddBuffItem(&refusing, false); // taken over: neither saved nor told
    EXPECT_TRUE(log.told.empty());
    EXPECT_TRUE(FileRecord()->BuffList().empty());

    EXPECT_FALSE(Inventory().OnSpendItem(B::Orbit_trajectory));
    // The inventory counts the unit while the file stays empty, because it was added with false.
    // The failed spend neither removes it nor triggers a save.
    EXPECT_EQ(Inventory().OnBuffItemCount(B::Orbit_trajectory), 1);
    EXPECT_TRUE(Inventory().SpentItems().empty());
    EXPECT_TRUE(FileRecord()->BuffList().empty());

    // With true the unit goes into the record, is saved and is told once. The file then lists the
    // homing missile alone; the refusing item is still only in the inventory.
    Inventory().OnAddBuffItem(ItemObjectPool::Instance->OnGetPoolItem(B::HomingMissile),
                              true); // the buff shop
    EXPECT_EQ(log.told, (std::vector<std::pair<BuffItemType, int>>{{B::HomingMissile, 1}}));
    EXPECT_EQ(FileRecord()->BuffList(), std::vector<BuffItemType>{B::HomingMissile});
}

TEST_F(PlayerProgressTest, ADamagedProgressFileIsMovedAsideAndTheGameStarts)
{
    // Plain text where an encrypted record is expected, so the load cannot decode it.
    ASSERT_TRUE(Storage::WriteFileAtomic(MainFile(), "not a progress file at all"));
    Boot();
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
    {
        // Matched by its beginning only, since the test does not rely on what follows the dash.
        if (entry.path().filename().string().starts_with("PlayerData.json.unreadable-"))
        {
            aside.push_back(entry.path());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    // The damaged file keeps its content under the new name, while a first-start record with the
    // gift takes its place.
    EXPECT_EQ(Storage::ReadFile(aside[0]), "not a progress file at all");
    EXPECT_EQ(Load().LoadOutcome(), PlayerSaveStore::LoadOutcome::CreatedNew);
    EXPECT_EQ(FileRecord()->BuffList(), kGift);
    std::string error;
    EXPECT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
}

TEST_F(PlayerProgressTest, NothingIsSavedBeforeTheProgressFileHasBeenRead)
{
    WriteRecord([](PlayerSaveData& r) { r.SetPlayerGold(900); });
    // The raw text is kept, so the later check compares the file as it lies on disk and not just
    // its decoded values.
    const auto before = Storage::ReadFile(MainFile());
    // A player node that has not had its first frame yet: its record is a blank one.
    scene = std::make_unique<Scene>();
    Node* node = scene->CreateNode("PlayerManager");
    // The two components are put on a bare node instead of calling Boot, which leaves a moment
    // before the first frame to act in.
    node->AddComponent<PlayerLoadManager>();
    auto* facade = node->AddComponent<PlayerManager>();
    // Both calls save on a loaded record. Here a save would put a blank record over the 900 gold,
    // so the file must stay as it was.
    facade->lPlayerResource()->OnAddGold(5);
    facade->lPlayerLoadManager()->OnAlloctionBuffItem(B::Protractor, true);
    EXPECT_EQ(Storage::ReadFile(MainFile()), before);
    scene->StepFrame();
    // The first frame reads the file, and its record replaces the blank one: the 5 gold added
    // before is gone, giving 900 and not 905.
    EXPECT_EQ(facade->lPlayerResource()->PlayerGold(), 900);
}

TEST_F(PlayerProgressTest, ACloudCopyOfTheWrongShapeLeavesTheLiveRecordAlone)
{
    Boot();
    Gold().OnAddGold(30);
    // A copy by value, so it stays put while the live record is tried with each refused text.
    // OnAddGold has just saved, so the file holds the same 30 gold.
    const PlayerSaveData live = Load().SaveData();
    const auto file = Storage::ReadFile(MainFile());
    const std::string key = SaveKey::SaveKeyText();
    // One text for each stage at which the load can fail: decoding, a field of the wrong type, a
    // list where an object belongs, and a sound record under a different key.
    const std::string refused[] = {
        "%%% not base64 %%%",
        *AESEnctyption::Program::Encrypt("{\"iPlayerGold\": \"lots\"}", key),
        *AESEnctyption::Program::Encrypt("[1, 2, 3]", key),
        *AESEnctyption::Program::Encrypt("{\"iPlayerGold\": 5}", "another key text"),
    };
    for (const std::string& copy : refused)
    {
        // A refusal has to leave all three places alone: the record, the gold and the inventory's
        // stock.
        EXPECT_FALSE(Load().OnLoadPlayerData(copy)) << copy;
        EXPECT_EQ(Load().SaveData(), live);
        EXPECT_EQ(Gold().PlayerGold(), 30);
        EXPECT_EQ(Counts(), (std::vector<int>{5, 5, 2, 1}));
    }
    EXPECT_EQ(Storage::ReadFile(MainFile()), file);
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "TempPlayerData.txt"));

    // A whole copy is taken over by every part; the file waits for the next save.
    PlayerSaveData other = live;
    // Gold and stock both differ from the live values, so each part has to show that it took the
    // copy over.
    other.SetPlayerGold(1000);
    other.BuffList() = {B::Multiplemissiles};
    ASSERT_TRUE(Load().OnLoadPlayerData(*AESEnctyption::Program::Encrypt(other.ToJsonText(false), key)));
    EXPECT_EQ(Gold().PlayerGold(), 1000);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 1, 0}));
    // Taking a copy over does not save: the game shows 1000 gold while the file still has 30.
    EXPECT_EQ(Storage::ReadFile(MainFile()), file);
    // Exporting twice without a change in between gives the same text.
    EXPECT_EQ(Load().OnGetPlayerJsondata(), Load().OnGetPlayerJsondata());
}

// Needs neither scene nor folder, so it is a plain TEST. Each call adds the sum of its two
// arguments to the total and reports the total: 2 + 2 = 4, then 0 + 1 makes 5, then 4 + 3 makes
// 12.
TEST(PlayerResourceScore, TheLeaderboardGetsTheRunningTotalOfTheRun)
{
    PlayerResource gold;
    struct Board
    {
        std::vector<int> sent;
        void On(int score) { sent.push_back(score); }
    } board;
    gold.ScoreReport().Add(&board, &Board::On);
    gold.OnCaculationScore(2, 2);
    gold.OnCaculationScore(0, 1);
    gold.OnCaculationScore(4, 3);
    EXPECT_EQ(board.sent, (std::vector<int>{4, 5, 12}));
}
// A purchase is one saved change: gold and goods reach the file together, or neither does.
TEST_F(PlayerProgressTest, BuyingWithGoldSavesGoldAndGoodsOnceOrChangesNothing)
{
    WriteRecord([](PlayerSaveData& r) { r.SetPlayerGold(100); });
    Boot();
    // Each of these six calls saves when made alone. Run inside OnBuyWithGold they must share a
    // single save.
    auto grant = [this]
    {
        for (int i = 0; i < 5; ++i)
        {
            Inventory().OnAddBuffItem(ItemObjectPool::Instance->OnGetPoolItem(B::Protractor), true);
        }
        Inventory().OnAddLauncher(LauncherType::PipeLauncher);
    };

    // Too little gold: nothing taken, nothing granted, nothing saved.
    int saves = Load().SaveCount();
    // One gold short of the price, so grant is not to run at all.
    EXPECT_FALSE(Gold().OnBuyWithGold(101, grant));
    EXPECT_EQ(Gold().PlayerGold(), 100);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(Inventory().OnFindHasLauncher(LauncherType::PipeLauncher));
    EXPECT_EQ(Load().SaveCount(), saves);

    // Bought: one save holds the gold and all six goods.
    ASSERT_TRUE(Gold().OnBuyWithGold(60, grant));
    // One more save than before, although grant made six changes and the gold a seventh: 100 - 60
    // = 40.
    EXPECT_EQ(Load().SaveCount(), saves + 1);
    EXPECT_EQ(Gold().PlayerGold(), 40);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 5, 0, 0}));
    auto record = FileRecord();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->PlayerGold(), 40);
    EXPECT_EQ(record->BuffList(), std::vector<BuffItemType>(5, B::Protractor));
    EXPECT_TRUE(std::count(record->LauncherList().begin(), record->LauncherList().end(),
                           LauncherType::PipeLauncher) == 1);

    // A save the disk refuses (the file's place taken by a folder): gold and goods go back.
    const std::string before = *Storage::ReadFile(MainFile());
    std::filesystem::rename(MainFile(), m_folder.Path() / "kept");
    // The child folder makes the obstacle a folder that is not empty, which a file cannot be moved
    // over, so the save has to fail.
    std::filesystem::create_directories(MainFile() / "in-the-way");
    auto more = [this]
    {
        Inventory().OnAddBuffItem(ItemObjectPool::Instance->OnGetPoolItem(B::HomingMissile), true);
        Inventory().OnAddBallType(BallType::FireBall);
    };
    // 40 covers the price of 30, so the goods are granted first and the failure comes only with
    // the save. The gold must return from 10 to 40, and both goods must leave the inventory and
    // the record.
    EXPECT_FALSE(Gold().OnBuyWithGold(30, more));
    EXPECT_EQ(Gold().PlayerGold(), 40);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 5, 0, 0}));
    EXPECT_FALSE(Inventory().OnFindHasBall(BallType::FireBall));
    EXPECT_EQ(Load().SaveData().BuffList(), std::vector<BuffItemType>(5, B::Protractor));
    EXPECT_EQ(Load().SaveData().PlayerGold(), 40);

    // Once the disk takes saves again, the next save writes exactly what the player has.
    std::filesystem::remove_all(MainFile());
    // The folder has to be removed first to free the name. The file set aside is still the one
    // from the last good save.
    std::filesystem::rename(m_folder.Path() / "kept", MainFile());
    EXPECT_EQ(*Storage::ReadFile(MainFile()), before);
    // An ordinary save now shows that nothing of the refused purchase lingers in the live record:
    // 40 gold and five protractors, with no homing missile.
    Load().OnFileSave();
    EXPECT_EQ(FileRecord()->PlayerGold(), 40);
    EXPECT_EQ(FileRecord()->BuffList().size(), 5u);
}

} // namespace
