/*
 * Checks the store that keeps the progress record on disk: first start, load, save with a backup,
 * restore, and the enciphered copy for the cloud. Each test works in a folder of its own and
 * mostly reads the files back with helpers that decipher them without a store. A second store on
 * the same folder plays the part of a restarted game, so it sees just what reached the disk. Some
 * tests fork a child process and kill it around a save, and others exchange files with the openssl
 * command, so both POSIX calls and that tool are needed.
 */
#include "data/PlayerSaveStore.h"

#include "data/AESEnctyptionProgram.h"
#include "data/TempFolder.h"
#include "engine/Debug.h"
#include "engine/Storage.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using JsonDataType::PlayerSaveData;

namespace
{
// The stores and Decode share this key. The openssl test spells out its bytes in hex, so the two
// must change together.
const std::string kKey = "zafiq402596#";
// Thirteen units: five, five, two and one of the four kinds. The order counts too, as tests
// compare the saved list item by item.
const BuffItemType kGift[] = {
    BuffItemType::Orbit_trajectory, BuffItemType::Orbit_trajectory, BuffItemType::Orbit_trajectory,
    BuffItemType::Orbit_trajectory, BuffItemType::Orbit_trajectory, BuffItemType::Protractor,
    BuffItemType::Protractor,       BuffItemType::Protractor,       BuffItemType::Protractor,
    BuffItemType::Protractor,       BuffItemType::Multiplemissiles, BuffItemType::Multiplemissiles,
    BuffItemType::HomingMissile};

// Writes straight over the file with no temporary file and no backup, which lets a test plant
// damage that the store itself would not produce.
void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A file that cannot be read gives a marker text, so a comparison fails with something readable
// instead of stopping the test.
std::string ReadText(const fs::path& path)
{
    return Storage::ReadFile(path).value_or("<missing>");
}

// Deciphers and reads a progress file the way a fresh start would, without touching it.
std::optional<PlayerSaveData> Decode(const fs::path& path)
{
    auto text = Storage::ReadFile(path);
    if (!text)
    {
        return std::nullopt;
    }
    // A missing file, a failed decipher and a refused record all end as nullopt. The backup is
    // never tried here, so a result speaks for this one file.
    auto plain = AESEnctyption::Program::Decrypt(*text, kKey);
    if (!plain)
    {
        return std::nullopt;
    }
    std::string error;
    return PlayerSaveData::FromJsonText(*plain, error);
}

// Directory order is not defined, so callers check that there is just one match before they use
// the first.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        // Matches at position 0 only. The prefix for the main file's set-aside copies therefore
        // does not pick up those of the backup, whose names go on with ".bak".
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
        {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::string Hex(const std::array<unsigned char, 16>& bytes)
{
    std::string out;
    // Two hex digits and the closing zero that snprintf writes.
    char buffer[3];
    for (unsigned char b : bytes)
    {
        std::snprintf(buffer, sizeof buffer, "%02x", b);
        out += buffer;
    }
    return out;
}

// Runs a shell command and returns what it printed, or nullopt if it failed.
std::optional<std::string> RunCommand(const std::string& command)
{
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        return std::nullopt;
    }
    std::string out;
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    // Reads to the end before closing, so a command with much output is not held up by a full
    // pipe.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    {
        out.append(buffer.data(), n);
    }
    // The exit status decides: a command that printed something and then failed still gives
    // nullopt.
    if (::pclose(pipe) != 0)
    {
        return std::nullopt;
    }
    return out;
}

// GoogleTest builds a new fixture for each test, so no test sees another's files.
class PlayerSaveStoreTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Debug::SetEcho(false);
        // Captured lines outlive a test, and some tests require that nothing was logged, so what
        // earlier tests left is dropped first.
        Debug::ClearCapture();
    }

    // The store is not loaded yet. Calling this again on the same folder is how the tests restart
    // the game.
    PlayerSaveStore MakeStore() const { return PlayerSaveStore(m_folder.Prefix(), kKey); }
    fs::path MainFile() const { return m_folder.Path() / "PlayerData.json"; }
    fs::path BackupFile() const { return m_folder.Path() / "PlayerData.json.bak"; }

    // A first start as the game does it: new record, the new-player gift one unit at a time, save.
    PlayerSaveStore FirstStart(int themes = 2)
    {
        PlayerSaveStore store = MakeStore();
        // The callback hands out the gift while the new record is being made. It uses the store
        // itself, as the game does.
        auto outcome = store.OnLoadPlayerData(themes, 0,
                                              [&]
                                              {
                                                  for (BuffItemType kind : kGift)
                                                  {
                                                      store.OnAlloctionBuffItem(kind, true);
                                                  }
                                              });
        // An ASSERT can only be used in a function that returns nothing, so this one is an EXPECT
        // and the test goes on after a failure.
        EXPECT_EQ(outcome, PlayerSaveStore::LoadOutcome::CreatedNew);
        return store;
    }

    // A member outlives the locals of a test body, so the folder is still there when a store
    // writes its last record on destruction.
    TempFolder m_folder;
};
} // namespace

TEST_F(PlayerSaveStoreTest, PathsJoinTheFolderTextAndTheFileNameAsTheyAre)
{
    // No separator is put between folder and file name, so the folder text has to end in one if
    // the file is to lie inside the folder.
    PlayerSaveStore store("/data/files", kKey);
    EXPECT_EQ(store.OnSetLoadPath(), "/data/filesPlayerData.json");
    EXPECT_EQ(store.OnSetTempLoadPath(), "/data/filesTempPlayerData.txt");
}

TEST_F(PlayerSaveStoreTest, FirstStartWritesANewRecordWithTheGift)
{
    FirstStart();
    auto data = Decode(MainFile());
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->BallInventoryList(), std::vector<BallType>{BallType::NormalBall});
    EXPECT_EQ(data->LauncherList(), std::vector<LauncherType>{LauncherType::NormalLauncher});
    EXPECT_EQ(data->BuffList().size(), 13u);
    EXPECT_EQ(data->ThemaList().size(), 2u);

    const std::string plain = *AESEnctyption::Program::Decrypt(ReadText(MainFile()), kKey);
    EXPECT_NE(plain.find('\n'), std::string::npos) << "the file holds indented JSON";
    auto json = nlohmann::json::parse(plain);
    // The numbers are the stored values of the gift in the order it was given.
    EXPECT_EQ(json["m_BuffList"], nlohmann::json({0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 3}));
}

// The gift comes one item at a time, each a save of its own. A first start killed right after its
// first save must not leave a record that later starts take for a finished first start.
TEST_F(PlayerSaveStoreTest, FirstStartKilledRightAfterItsFirstSaveLeavesTheWholeGift)
{
    // The child runs a real first start in the same folder, and the parent then looks at what the
    // kill left behind.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        PlayerSaveStore store = MakeStore();
        auto killIfSaved = [&]
        {
            // The file appearing is the sign of the first save. SIGKILL cannot be caught, so no
            // destructor or later save can complete the record afterwards.
            if (fs::exists(MainFile()))
            {
                ::raise(SIGKILL);
            }
        };
        store.OnLoadPlayerData(2, 0,
                               [&]
                               {
                                   for (BuffItemType kind : kGift)
                                   {
                                       store.OnAlloctionBuffItem(kind, true);
                                       killIfSaved();
                                   }
                               });
        // If the store holds its save back until the whole gift is given, the file first shows up
        // here, after the load returns.
        killIfSaved();
        ::_exit(3); // never saved at all
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that never saved leaves through _exit and so was not ended by a signal.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the first start never saved";

    auto record = Decode(MainFile());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->BuffList().size(), 13u);
    PlayerSaveStore next = MakeStore();
    // The next start must load this record. A new one made here would have no gift, as no callback
    // is passed.
    EXPECT_EQ(next.OnLoadPlayerData(2, 0), PlayerSaveStore::LoadOutcome::Loaded);
    EXPECT_EQ(next.SaveData().BuffList(), std::vector<BuffItemType>(std::begin(kGift), std::end(kGift)));
}

TEST_F(PlayerSaveStoreTest, AHugeProgressFileIsMovedAsideUnreadAndTheBackupUsed)
{
    PlayerSaveStore first = FirstStart();
    first.SaveData().SetPlayerGold(77);
    ASSERT_TRUE(first.OnFileSave()); // the backup now holds the first start's record
    {
        std::ofstream(MainFile(), std::ios::trunc) << "";
    }
    // Grows the emptied file to 100 MiB, which is 104857600 bytes, without writing that much text.
    fs::resize_file(MainFile(), 100u << 20);

    PlayerSaveStore store = MakeStore();
    EXPECT_EQ(store.OnLoadPlayerData(2, 0), PlayerSaveStore::LoadOutcome::RestoredFromBackup);
    // A new record made without a callback would have no items, so the thirteen show that the
    // backup was really read.
    EXPECT_EQ(store.SaveData().BuffList().size(), 13u);
    // The log gives the size found and the limit, 1048576 bytes or 1 MiB.
    EXPECT_TRUE(Debug::HasLineContaining("104857600 bytes, more than the 1048576"));
    const auto aside = FilesStartingWith(m_folder.Path(), "PlayerData.json.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), 100u << 20);
}

TEST_F(PlayerSaveStoreTest, SecondStartReadsTheFileBack)
{
    PlayerSaveStore first = FirstStart();
    first.SaveData().OnSetStageClearDataSave(0, 0, 90, 3);
    ASSERT_TRUE(first.OnFileSave());

    PlayerSaveStore second = MakeStore();
    bool created = false;
    // The callback is for a new record only. Running it on a load would hand out the gift again at
    // each start.
    EXPECT_EQ(second.OnLoadPlayerData(2, 0, [&] { created = true; }), PlayerSaveStore::LoadOutcome::Loaded);
    EXPECT_FALSE(created);
    EXPECT_EQ(second.SaveData(), first.SaveData());
    // Neither the ordinary first start nor the load after it has anything to log.
    EXPECT_TRUE(Debug::Captured().empty());
}

TEST_F(PlayerSaveStoreTest, SaveKeepsThePreviousGoodFileAsBackup)
{
    PlayerSaveStore store = FirstStart();
    // Keeps the file's raw text from before the save, so the backup can be compared byte for byte
    // and not just by its contents.
    const std::string previous = ReadText(MainFile());
    store.SaveData().SetPlayerGold(500);
    ASSERT_TRUE(store.OnFileSave());
    EXPECT_EQ(ReadText(BackupFile()), previous);
    EXPECT_EQ(Decode(MainFile())->PlayerGold(), 500);
    // A finished save must leave none of its temporary files in the folder.
    for (const auto& entry : fs::directory_iterator(m_folder.Path()))
    {
        EXPECT_FALSE(Storage::IsTempFor(MainFile(), entry.path())) << entry.path();
    }
}

// Written behind the frame: the saves land in order with the same backup, the writer takes the
// newest record of a burst, and nothing handed over is lost when the store goes away.
TEST_F(PlayerSaveStoreTest, SavesWrittenBehindLandInOrderWithTheirBackup)
{
    {
        PlayerSaveStore store = FirstStart();
        const std::string first = ReadText(MainFile());
        // Begins after the first start, so the file read just above was written directly and is
        // there to become the backup.
        store.BeginWriteBehind();
        store.SaveData().SetPlayerGold(100);
        ASSERT_TRUE(store.OnFileSave());
        // From here on OnFileSave only hands the record over, so the file may be read only after a
        // flush has waited for the writer.
        store.Flush();
        EXPECT_EQ(Decode(MainFile())->PlayerGold(), 100);
        EXPECT_EQ(ReadText(BackupFile()), first);

        // Ten saves follow with no wait between them. The writer may skip some, so only the last
        // one, 2000, is certain to be in the file.
        for (int gold = 200; gold <= 2000; gold += 200)
        {
            store.SaveData().SetPlayerGold(gold);
            ASSERT_TRUE(store.OnFileSave());
        }
        store.Flush();
        EXPECT_EQ(Decode(MainFile())->PlayerGold(), 2000);
        // Which earlier save became the backup depends on timing, so the test asks only that it is
        // older than the newest.
        EXPECT_LT(Decode(BackupFile())->PlayerGold(), 2000); // an earlier good file

        store.SaveData().SetPlayerGold(7);
        store.OnFileSave(); // no flush: the store's end writes it
    }
    EXPECT_EQ(Decode(MainFile())->PlayerGold(), 7);
    PlayerSaveStore next = MakeStore();
    EXPECT_EQ(next.OnLoadPlayerData(2, 0), PlayerSaveStore::LoadOutcome::Loaded);
    EXPECT_EQ(next.SaveData().PlayerGold(), 7);
}

// A save written behind that fails is not lost from sight: the flush that waits for it says so, and
// the next good write clears that. (A purchase is told complete only on a good flush.)
TEST_F(PlayerSaveStoreTest, AFlushSaysWhetherTheNewestSaveWrittenBehindReachedTheDisk)
{
    PlayerSaveStore store = FirstStart();
    store.BeginWriteBehind();
    // A folder where the file goes: the write is refused, even for root.
    fs::remove(MainFile());
    // The folder stands exactly where the progress file belongs and is not empty, so no file can
    // take its place.
    fs::create_directories(fs::path(MainFile()) / "in-the-way");
    store.SaveData().SetPlayerGold(300);
    // With the writer running, true means the record was accepted. Whether it reached the disk is
    // known only from the flush.
    ASSERT_TRUE(store.OnFileSave()) << "handed to the writer";
    EXPECT_FALSE(store.Flush());

    fs::remove_all(MainFile());
    store.SaveData().SetPlayerGold(600);
    ASSERT_TRUE(store.OnFileSave());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(Decode(MainFile())->PlayerGold(), 600);
}

TEST_F(PlayerSaveStoreTest, SaveTakesGoldAndSelectionFromThePlayerFirst)
{
    PlayerSaveStore store = FirstStart();
    // The function gets the store's own record and edits it in place during the save, before the
    // text is made. Values it sets replace what the record held.
    store.SetRenewPlayerData(
        [](PlayerSaveData& data)
        {
            data.SetPlayerGold(1234);
            data.PlayerSelectItem().SetSelectBallType(BallType::GlobeBall);
        });
    ASSERT_TRUE(store.OnFileSave());
    EXPECT_EQ(Decode(MainFile())->PlayerGold(), 1234);
    EXPECT_EQ(Decode(MainFile())->PlayerSelectItem().SelectBallType(), BallType::GlobeBall);
}

TEST_F(PlayerSaveStoreTest, RecordWithFewerThemesThanTheGameGetsTheMissingOnes)
{
    FirstStart(1);
    PlayerSaveStore store = MakeStore();
    // The file holds one theme and the game asks for three, so loading adds two, each with its
    // first stage open.
    ASSERT_EQ(store.OnLoadPlayerData(3, 0), PlayerSaveStore::LoadOutcome::Loaded);
    ASSERT_EQ(store.SaveData().ThemaList().size(), 3u);
    EXPECT_TRUE(store.SaveData().ThemaList()[2].StageDataList()[0].OpenStage());
}

// Each way a file can go bad; every one is moved aside and the backup is used instead.
TEST_F(PlayerSaveStoreTest, UnreadableFileIsMovedAsideAndTheBackupUsed)
{
    // Right key and valid JSON, but the gold is a text, so the fault is found only when the record
    // is read.
    const std::string plainNotRecord = *AESEnctyption::Program::Encrypt("{\"iPlayerGold\": \"lots\"}", kKey);
    const std::string plainNotJson = *AESEnctyption::Program::Encrypt("not json at all", kKey);
    // The cases fail at different layers: the cipher text, the Base64, the key, the JSON and last
    // a single field. Each has its own reason, so the log tells which layer refused the file.
    const std::pair<std::string, std::string> damages[] = {
        {"", "does not decipher: not a whole number of cipher blocks"},
        {"@@@@", "does not decipher: not valid Base64"},
        {"garbage that is not base64", "does not decipher: not valid Base64"},
        {*AESEnctyption::Program::Encrypt("{}", "some other key"), "does not decipher: wrong key"},
        {plainNotJson, "is not a progress record"},
        {plainNotRecord, "is not a progress record: iPlayerGold: expected an integer"},
    };
    for (const auto& [damage, reason] : damages)
    {
        // Each damage gets its own folder, since files set aside in earlier rounds would spoil the
        // count below.
        TempFolder folder;
        Debug::ClearCapture();
        PlayerSaveStore first(folder.Prefix(), kKey);
        first.OnLoadPlayerData(2, 0);
        first.SaveData().SetPlayerGold(10);
        ASSERT_TRUE(first.OnFileSave());
        // Two saves are needed: the first leaves the starting record as backup, and the second
        // moves gold 10 there while the main file gets 20.
        first.SaveData().SetPlayerGold(20);
        ASSERT_TRUE(first.OnFileSave()); // backup: gold 10
        WriteText(folder.Path() / "PlayerData.json", damage);

        PlayerSaveStore store(folder.Prefix(), kKey);
        EXPECT_EQ(store.OnLoadPlayerData(2, 0), PlayerSaveStore::LoadOutcome::RestoredFromBackup) << reason;
        // 10 and not 20: the last save was lost with the damaged file, and the save before it is
        // what comes back.
        EXPECT_EQ(store.SaveData().PlayerGold(), 10);

        auto aside = FilesStartingWith(folder.Path(), "PlayerData.json.unreadable-");
        ASSERT_EQ(aside.size(), 1u) << reason;
        EXPECT_EQ(ReadText(aside[0]), damage) << "the damaged file is kept as it was";
        EXPECT_TRUE(Debug::HasLineContaining(reason)) << reason;
        EXPECT_TRUE(Debug::HasLineContaining("moved it to " + aside[0].string())) << reason;
        // The progress file is whole again.
        ASSERT_TRUE(Decode(folder.Path() / "PlayerData.json").has_value());
        // The restored record was also written back as the progress file, so the next start does
        // not depend on the backup.
        EXPECT_EQ(Decode(folder.Path() / "PlayerData.json")->PlayerGold(), 10);
    }
}

TEST_F(PlayerSaveStoreTest, BothFilesUnreadableStartsANewRecordAndKeepsBoth)
{
    FirstStart();
    WriteText(MainFile(), "damaged main");
    // A first start alone leaves no backup, so this line creates one that is already damaged.
    WriteText(BackupFile(), "damaged backup");

    PlayerSaveStore store = MakeStore();
    EXPECT_EQ(store.OnLoadPlayerData(2, 7), PlayerSaveStore::LoadOutcome::CreatedNew);
    // The 7 is the starting gold passed to this load, so it shows that the record is new and not
    // read from either file.
    EXPECT_EQ(store.SaveData().PlayerGold(), 7);
    // Main file and backup are set aside under different names, so neither replaces the other.
    ASSERT_EQ(FilesStartingWith(m_folder.Path(), "PlayerData.json.unreadable-").size(), 1u);
    ASSERT_EQ(FilesStartingWith(m_folder.Path(), "PlayerData.json.bak.unreadable-").size(), 1u);
    EXPECT_EQ(ReadText(FilesStartingWith(m_folder.Path(), "PlayerData.json.bak.unreadable-")[0]),
              "damaged backup");
    EXPECT_TRUE(Decode(MainFile()).has_value());
}

TEST_F(PlayerSaveStoreTest, MissingFileWithABackupIsRestored)
{
    PlayerSaveStore first = FirstStart();
    first.SaveData().SetPlayerGold(300);
    // This second save is what creates the backup, which then holds the record of the first start.
    first.OnFileSave();
    fs::remove(MainFile());

    PlayerSaveStore store = MakeStore();
    EXPECT_EQ(store.OnLoadPlayerData(2, 0), PlayerSaveStore::LoadOutcome::RestoredFromBackup);
    EXPECT_EQ(store.SaveData().BuffList().size(), 13u);
}

TEST_F(PlayerSaveStoreTest, StaleTemporaryFileOfAKilledSaveIsIgnored)
{
    PlayerSaveStore first = FirstStart();
    first.SaveData().SetPlayerGold(44);
    first.OnFileSave();
    // Both forms of temporary name are planted, with and without a random ending, and the load has
    // to remove both.
    WriteText(m_folder.Path() / "PlayerData.json.tmp-Ab12Cd", "half a save");
    WriteText(m_folder.Path() / "PlayerData.json.tmp", "half a save of an older build");

    PlayerSaveStore store = MakeStore();
    EXPECT_EQ(store.OnLoadPlayerData(2, 0), PlayerSaveStore::LoadOutcome::Loaded);
    EXPECT_EQ(store.SaveData().PlayerGold(), 44);
    EXPECT_TRUE(Debug::Captured().empty());
    EXPECT_FALSE(fs::exists(m_folder.Path() / "PlayerData.json.tmp-Ab12Cd")) << "cleaned up at start";
    EXPECT_FALSE(fs::exists(m_folder.Path() / "PlayerData.json.tmp"));
}

TEST_F(PlayerSaveStoreTest, CloudCopyRoundTripsAndTwoExportsMatch)
{
    PlayerSaveStore store = FirstStart();
    // Changed in memory and not saved, so the export must come from the live record and not from
    // the file.
    store.SaveData().OnSetStageClearDataSave(0, 5, 321, 2);
    const std::string exported = store.OnGetPlayerJsondata();
    // The same record gives the same text each time, so two copies can be compared without
    // deciphering them.
    EXPECT_EQ(store.OnGetPlayerJsondata(), exported);
    const std::string plain = *AESEnctyption::Program::Decrypt(exported, kKey);
    EXPECT_EQ(plain.find('\n'), std::string::npos) << "the cloud copy is compact";

    TempFolder other;
    // Stands for a second device with a record of its own, which the imported copy then replaces
    // completely.
    PlayerSaveStore device(other.Prefix(), kKey);
    device.OnLoadPlayerData(2, 0);
    // This overload takes the enciphered text itself and returns whether it was accepted. The one
    // with two numbers reads the progress file.
    ASSERT_TRUE(device.OnLoadPlayerData(exported));
    EXPECT_EQ(device.SaveData(), store.SaveData());
    EXPECT_TRUE(Debug::HasLine(other.Prefix() + "TempPlayerData.txt"));
    // An accepted copy also leaves its deciphered text in this file, and the path is logged.
    EXPECT_EQ(ReadText(other.Path() / "TempPlayerData.txt"), plain);
}

TEST_F(PlayerSaveStoreTest, CloudCopyOfTheWrongShapeIsRefusedAndChangesNothing)
{
    PlayerSaveStore store = FirstStart();
    // This gold is never saved, so memory and file differ from here on. A refused copy must leave
    // each of them as it is.
    store.SaveData().SetPlayerGold(999);
    const PlayerSaveData before = store.SaveData();
    const std::string fileBefore = ReadText(MainFile());

    // Uses the right key, so these copies decipher and can be refused only for what is inside.
    auto Cipher = [](const std::string& plain) { return *AESEnctyption::Program::Encrypt(plain, kKey); };
    nlohmann::json shortTheme = nlohmann::json::parse(before.ToJsonText(false));
    // Taking one entry from the second theme leaves 53 stages, one below the least that a record
    // may have.
    shortTheme["JsonThemaDataList"][1]["JsonStageDataList"].erase(0);
    const std::pair<std::string, std::string> copies[] = {
        {"", "does not decipher"},
        {"not base64!", "does not decipher: not valid Base64"},
        {*AESEnctyption::Program::Encrypt(before.ToJsonText(false), "wrong key"), "does not decipher"},
        {Cipher("{\"iHadThema\": "), "is not a progress record"},
        {Cipher("[]"), "is not a progress record"},
        {Cipher(std::string(200, '[') + std::string(200, ']')), "nesting deeper than"},
        {Cipher(shortTheme.dump()), "JsonThemaDataList[1].JsonStageDataList: 53 stages"},
        {Cipher("{\"m_BuffList\": [0, 7]}"), "m_BuffList[1]: unknown value 7"},
    };
    for (const auto& [copy, reason] : copies)
    {
        // Cleared in each round because a refusal must log exactly one line, and that line has to
        // carry the reason.
        Debug::ClearCapture();
        EXPECT_FALSE(store.OnLoadPlayerData(copy)) << reason;
        EXPECT_EQ(store.SaveData(), before) << reason;
        ASSERT_EQ(Debug::Captured().size(), 1u) << reason;
        EXPECT_NE(Debug::Captured()[0].find("cloud copy refused"), std::string::npos);
        EXPECT_NE(Debug::Captured()[0].find(reason), std::string::npos) << Debug::Captured()[0];
    }
    EXPECT_EQ(ReadText(MainFile()), fileBefore);
    // The deciphered text is written out only for a copy that is accepted.
    EXPECT_FALSE(fs::exists(m_folder.Path() / "TempPlayerData.txt"));
}

TEST_F(PlayerSaveStoreTest, ThemeOpeningAndStageListGrowth)
{
    PlayerSaveStore store = FirstStart();
    EXPECT_TRUE(store.OnThemaUnLock(0));
    EXPECT_FALSE(store.OnThemaUnLock(1));
    // HadThema is the number of the highest open theme: at 0 only theme 0 is open, and at 1 theme
    // 1 opens as well.
    store.SaveData().SetHadThema(1);
    EXPECT_TRUE(store.OnThemaUnLock(1));

    // Refers to the list itself and not to an entry, so it stays valid while the calls below make
    // the list grow.
    auto& stages = store.SaveData().ThemaList()[0].StageDataList();
    EXPECT_TRUE(store.OnStageUnLock(0, 0));
    EXPECT_FALSE(store.OnStageUnLock(0, 53));

    // Past the end: the new entry is open when the one before it is cleared.
    stages[53].OnSetStageData(true, 2);
    // Asking about a stage past the end adds it. Index 54 on a list of 54 makes 55 entries, and
    // the new one is open because 53 was just cleared.
    EXPECT_TRUE(store.OnStageUnLock(0, 54));
    EXPECT_EQ(stages.size(), 55u);
    // Entry 54 is open but not cleared, so the entry added after it is closed.
    EXPECT_FALSE(store.OnStageUnLock(0, 55));
    EXPECT_EQ(stages.size(), 56u);
    // A jump grows every entry in between, each closed after an uncleared one.
    EXPECT_FALSE(store.OnStageUnLock(0, 60));
    // Index 60 needs 61 entries, so five are added to the 56.
    EXPECT_EQ(stages.size(), 61u);

    // A theme that does not exist or a negative stage gives false, and the list does not grow for
    // it.
    EXPECT_FALSE(store.OnStageUnLock(7, 0));
    EXPECT_FALSE(store.OnStageUnLock(0, -1));
}

TEST_F(PlayerSaveStoreTest, BuffStockAddsAndRemovesOneUnitAndSaves)
{
    PlayerSaveStore store = FirstStart();
    // False takes away one unit of the kind and saves at once, so 13 become 12.
    store.OnAlloctionBuffItem(BuffItemType::Protractor, false);
    EXPECT_EQ(Decode(MainFile())->BuffList().size(), 12u);
    // The first five places belong to the other kind, so a Protractor still at index 5 shows that
    // only one of them went.
    EXPECT_EQ(Decode(MainFile())->BuffList()[5], BuffItemType::Protractor);

    store.SaveData().BuffList().clear();
    // There is nothing to take away, yet the call still saves: the file held 12 items before and
    // is empty of them now.
    store.OnAlloctionBuffItem(BuffItemType::Protractor, false);
    EXPECT_TRUE(Decode(MainFile())->BuffList().empty());

    store.OnAlloctionBuffItem(BuffItemType::EndBuffItem, true);
    EXPECT_TRUE(store.SaveData().BuffList().empty()) << "not an item: the file must stay readable";
    ASSERT_TRUE(Decode(MainFile()).has_value());

    // The purchase saves by itself, so the file shows it with no call to OnFileSave.
    store.PurchaseAd();
    EXPECT_TRUE(Decode(MainFile())->AdRemove());
}

TEST_F(PlayerSaveStoreTest, FileWrittenByTheGameIsReadByTheOpensslTool)
{
    FirstStart();
    const std::string hex = Hex(AESEnctyption::Program::KeyBytes(kKey));
    // The key has 12 characters, which give 24 hex digits. Four zero bytes fill it up to the 16
    // that AES-128 needs.
    ASSERT_EQ(hex, "7a616669713430323539362300000000");
    // The same 16 bytes serve as key and as starting vector, so both options get the same hex. The
    // -A option takes the Base64 as one long line.
    auto plain = RunCommand("openssl enc -d -aes-128-cbc -base64 -A -K " + hex + " -iv " + hex + " -in '" +
                            MainFile().string() + "'");
    ASSERT_TRUE(plain.has_value()) << "openssl could not decipher the progress file";
    // With exceptions turned off, bad JSON gives a discarded value that the next line can report
    // as a failed check.
    auto json = nlohmann::json::parse(*plain, nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    EXPECT_EQ(json["m_BuffList"], nlohmann::json({0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 3}));
    EXPECT_EQ(json["JsonThemaDataList"].size(), 2u);
}

TEST_F(PlayerSaveStoreTest, FileEncipheredByTheOpensslToolIsReadByTheGame)
{
    // Built without a store, so nothing in the file below comes from the store's own writing.
    PlayerSaveData record(0, 2, 0, 4242, true);
    record.OnSetStageClearDataSave(1, 0, 4242, 3);
    const fs::path plainFile = m_folder.Path() / "plain.json";
    WriteText(plainFile, record.ToJsonText(true));

    const std::string hex = Hex(AESEnctyption::Program::KeyBytes(kKey));
    // The cipher text goes straight to the progress file. The echo runs only if openssl succeeded.
    auto cipher = RunCommand("openssl enc -e -aes-128-cbc -base64 -A -K " + hex + " -iv " + hex + " -in '" +
                             plainFile.string() + "' -out '" + MainFile().string() + "' && echo done");
    ASSERT_TRUE(cipher.has_value()) << "openssl could not encipher";

    PlayerSaveStore store = MakeStore();
    ASSERT_EQ(store.OnLoadPlayerData(2, 0), PlayerSaveStore::LoadOutcome::Loaded);
    // The record already has the two themes asked for, so loading has none to add and the whole
    // record must match.
    EXPECT_EQ(store.SaveData(), record);
    // The tool's cipher text is the game's, byte for byte (apart from its closing line break).
    std::string text = ReadText(MainFile());
    while (!text.empty() && text.back() == '\n')
    {
        text.pop_back();
    }
    // Encrypt gives an optional, and an empty one is never equal to a text, so a failed encipher
    // fails here too.
    EXPECT_EQ(text, AESEnctyption::Program::Encrypt(record.ToJsonText(true), kKey));
}

// A save killed at any moment leaves a whole record in the progress file, and never older progress
// than a save that had already finished. The child reports each finished save through a pipe, so
// every round kills it after a known number of saves plus a random part of the next one.
TEST_F(PlayerSaveStoreTest, SaveKilledAtRandomMomentsLeavesAWholeRecord)
{
    // Leaves a whole record with 13 items and no gold, which is why lastGold can start at 0.
    FirstStart();
    constexpr int kKills = 200;
    std::mt19937 random(std::random_device{}());
    // Up to two milliseconds, drawn anew for each round, so the kills fall at different points of
    // a save.
    std::uniform_int_distribution<int> delayMicros(0, 2000);
    int lastGold = 0;
    for (int kill = 0; kill < kKills; ++kill)
    {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(saved[0]);
            // Each child loads what the last kill left behind, so a broken file would also show up
            // in the next round.
            PlayerSaveStore store(m_folder.Prefix(), kKey);
            store.OnLoadPlayerData(2, 0);
            for (;;)
            {
                // One more gold for each save makes the gold in the file a count of the saves that
                // reached it.
                store.SaveData().SetPlayerGold(store.SaveData().PlayerGold() + 1);
                // The byte is sent only after OnFileSave has returned true, so each byte the
                // parent reads stands for a finished save.
                if (store.OnFileSave() && ::write(saved[1], "s", 1) != 1)
                {
                    ::_exit(1);
                }
            }
        }
        ::close(saved[1]);
        // Goes round 0, 1 and 2, so some children are killed while still starting up and others
        // after one or two saves.
        const int finishedSaves = kill % 3;
        char byte;
        for (int i = 0; i < finishedSaves; ++i)
        {
            // The read waits for a report. The parent has closed its own writing end, so a child
            // that died gives end of file and not an endless wait.
            ASSERT_EQ(::read(saved[0], &byte, 1), 1) << "the child stopped saving";
        }
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(saved[0]);

        auto main = Decode(MainFile());
        ASSERT_TRUE(main.has_value()) << "progress file not whole after kill " << kill;
        // With lastGold 10 and two reports, the file must hold at least 12. It may hold more, as
        // the child goes on saving until the kill lands.
        ASSERT_GE(main->PlayerGold(), lastGold + finishedSaves)
            << "a finished save was lost at kill " << kill;
        ASSERT_EQ(main->BuffList().size(), 13u);
        // A first start saves once, so the backup comes with the first save after it.
        if (fs::exists(BackupFile()))
        {
            ASSERT_TRUE(Decode(BackupFile()).has_value()) << "backup not whole after kill " << kill;
        }
        // The next child continues from this amount, so it becomes the new lower bound.
        lastGold = main->PlayerGold();
    }
    // The gold started at 0 and rose by one a save, so the last amount is also the number of saves
    // that reached the file.
    std::printf("crash test: %d kills, %d saves finished\n", kKills, lastGold);
}
