// The game's games-services client on the real main scene against the real server, started by each
// test on a loopback port with SQLite in a temporary folder.

#include "services/GPGSManager.h"

#include "data/AESEnctyptionProgram.h"
#include "data/PlayerSaveData.h"
#include "data/SaveKey.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/ui/UIText.h"
#include "game/GameBoot.h"
#include "game/GameCommand.h"
#include "game/PlayerManager.h"
#include "game/PlayerResource.h"
#include "services/GamesServerProcess.h"
#include "services/ServicesClient.h"
#include "ui/LeaderBoardWindow.h"
#include "ui/LoadWindow.h"
#include "ui/UIFindManager.h"
#include "world/lPlayerLoadManager.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace
{
lPlayerLoadManager& Progress()
{
    return *PlayerManager::instacne->lPlayerLoadManager();
}

int Gold()
{
    return Progress().SaveData().PlayerGold();
}

// Collects what ConnectResult reports.
struct Results
{
    std::vector<bool> seen;
    void On(bool ok) { seen.push_back(ok); }
};

class GPGSManagerTest : public ::testing::Test
{
  protected:
    // url: the server the game uses; empty for none.
    void Boot(const std::string& url)
    {
        GPGSManager::s_ServicesUrlOverride = url;
        Settings::SetFloat("ServicesConnectTimeout", 1.0f);
        Settings::SetFloat("ServicesTimeout", 1.0f);
        Resources::SetRoot({});
        Debug::SetEcho(false);
        Debug::ClearCapture();
        std::string error;
        ASSERT_NE(GameBoot::LoadMainScene(scene, error), nullptr) << error;
        scene.StepFrames(2);
        ASSERT_NE(GPGSManager::instance, nullptr);
        GPGSManager::instance->ConnectResult().Add(&results, &Results::On);
    }
    void TearDown() override
    {
        if (GPGSManager::instance != nullptr)
        {
            GPGSManager::instance->ConnectResult().Remove(&results, &Results::On);
        }
        GPGSManager::s_ServicesUrlOverride.clear();
    }

    // Frames, a millisecond of real time each, until ready or a few seconds passed.
    template <class F> bool StepUntil(F&& ready)
    {
        const auto until = Clock::now() + std::chrono::seconds(8);
        while (!ready() && Clock::now() < until)
        {
            scene.StepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ready();
    }
    bool Settled()
    {
        return StepUntil([] { return !GPGSManager::instance->Busy(); });
    }

    // Another device on the same account: the same id and secret, its own token.
    std::string OtherDeviceToken(const std::string& url)
    {
        const Answer a = Call(url, "POST", "/v1/signin",
                              {{"id", Settings::GetString(GPGSManager::kAccountIdKey)},
                               {"secret", Settings::GetString(GPGSManager::kAccountSecretKey)}});
        EXPECT_EQ(a.status, 200);
        return a.body.value("token", "");
    }
    std::string SaveName() const { return GPGSManager::instance->AccountId() + "_DATA"; }

    TempFolder folder;
    GamesServerProcess server{"sqlite:" + (folder.Path() / "server.db").string()};
    Scene scene;
    Results results;
};

// The cloud copy of a progress with this much gold.
std::string CopyWithGold(int gold)
{
    JsonDataType::PlayerSaveData record = Progress().SaveData();
    record.SetPlayerGold(gold);
    return *AESEnctyption::Program::Encrypt(record.ToJsonText(false), SaveKey::SaveKeyText());
}
} // namespace

TEST_F(GPGSManagerTest, SignsInSavesAndLoadsBackKeepingTheReplacedProgress)
{
    ASSERT_FALSE(server.Url().empty()) << server.why;
    ASSERT_NO_FATAL_FAILURE(Boot(server.Url()));
    ASSERT_TRUE(StepUntil([] { return GPGSManager::instance->CheckLogin(); }));
    EXPECT_TRUE(Debug::HasLine("Login Success"));
    const int gold = Gold();

    GPGSManager::instance->SaveToCloud(Progress().OnGetPlayerJsondata());
    ASSERT_TRUE(Settled());
    ASSERT_EQ(results.seen, std::vector<bool>{true});
    EXPECT_TRUE(Debug::HasLineContaining("SaveData : Saved at "));
    EXPECT_EQ(GPGSManager::instance->m_LoginIdx, 0);

    // The confirmation before the load puts the cloud copy beside this device's progress.
    PlayerManager::instacne->lPlayerResource()->SetPlayerGold(gold + 500);
    Progress().OnFileSave();
    auto* confirm = dynamic_cast<LoadWindow*>(
        UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, "LoadWindow"));
    ASSERT_NE(confirm, nullptr);
    confirm->GetNode()->SetActive(true);
    ASSERT_TRUE(Settled());
    const std::string shown = confirm->m_CompareText->Text();
    EXPECT_NE(shown.find("Cloud ("), std::string::npos) << shown;
    EXPECT_NE(shown.find("0 stars, " + std::to_string(gold) + " gold\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("This device: 0 stars, " + std::to_string(gold + 500) + " gold"), std::string::npos)
        << shown;
    confirm->GetNode()->SetActive(false);

    // The progress moved on here; the cloud copy is loaded over it.
    GPGSManager::instance->LoadFromCloud();
    ASSERT_TRUE(Settled());
    ASSERT_EQ(results.seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(Debug::HasLine("DataLoadSuccess"));
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(PlayerManager::instacne->lPlayerResource()->PlayerGold(), gold);
    // What it replaced is kept, whole.
    auto before = Storage::ReadFile(Storage::DataDir() / GPGSManager::kBeforeCloudFile);
    ASSERT_TRUE(before);
    auto plain = AESEnctyption::Program::Decrypt(*before, SaveKey::SaveKeyText());
    ASSERT_TRUE(plain);
    std::string why;
    EXPECT_EQ(JsonDataType::PlayerSaveData::FromJsonText(*plain, why)->PlayerGold(), gold + 500);

    // The secret stays in the settings file, which only the player may read, and out of the log.
    const std::string secret = Settings::GetString(GPGSManager::kAccountSecretKey);
    ASSERT_EQ(secret.size(), 64u);
    for (const std::string& line : Debug::Captured())
    {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    struct stat st
    {
    };
    ASSERT_EQ(::stat(Settings::FilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(GPGSManagerTest, NeverSignedInSaveFailsAtTheEleventhCheckThenAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Boot("")); // no server: every sign-in fails
    GPGSManager& m = *GPGSManager::instance;
    scene.StepFrames(2);
    EXPECT_TRUE(Debug::HasLine("Login fail"));
    dynamic_cast<PlayerResource*>(PlayerManager::instacne->lPlayerResource())->OnCaculationScore(2, 2);
    EXPECT_TRUE(Debug::HasLine("Score Save Fail"));
    m.SaveToCloud("x");
    int frames = 0;
    while (results.seen.empty() && frames < 60 * 30)
    {
        scene.StepFrame();
        ++frames;
    }
    ASSERT_EQ(results.seen, std::vector<bool>{false});
    EXPECT_EQ(m.m_LoginIdx, 11);
    // Ten waits of two seconds came first.
    EXPECT_GE(frames, 60 * 20 - 2);
    EXPECT_LE(frames, 60 * 20 + 10);
    m.SaveToCloud("x");
    scene.StepFrame();
    EXPECT_EQ(results.seen, (std::vector<bool>{false, false}));
    EXPECT_EQ(m.m_LoginIdx, 12);

    // A load reports a failure every two seconds while signed out.
    m.LoadFromCloud();
    scene.StepFrames(60 * 4 + 30);
    EXPECT_EQ(results.seen.size(), 2u + 3u);
    EXPECT_FALSE(m.onLoading);
}

TEST_F(GPGSManagerTest, EmptyOrDamagedCloudCopyLeavesTheProgressAlone)
{
    ASSERT_FALSE(server.Url().empty()) << server.why;
    ASSERT_NO_FATAL_FAILURE(Boot(server.Url()));
    ASSERT_TRUE(StepUntil([] { return GPGSManager::instance->CheckLogin(); }));
    const int gold = Gold();
    const std::string token = OtherDeviceToken(server.Url());
    struct Case
    {
        const char* what;
        std::string data;
        const char* line;
    };
    const Case cases[] = {
        {"never saved", "", "DataLoadSuccess but Data is Empty"},
        {"saved empty", "", "DataLoadSuccess but Data is Empty"},
        {"not a cipher text", "{not the progress", "DataLoadFail"},
    };
    int64_t version = 0;
    for (const Case& c : cases)
    {
        if (std::string(c.what) != "never saved")
        {
            ASSERT_EQ(Call(server.Url(), "PUT", "/v1/saves/" + SaveName(),
                           {{"base_version", version++}, {"data", c.data}}, token)
                          .status,
                      200);
        }
        Debug::ClearCapture();
        results.seen.clear();
        GPGSManager::instance->LoadFromCloud();
        ASSERT_TRUE(Settled()) << c.what;
        EXPECT_EQ(results.seen, std::vector<bool>{false}) << c.what;
        EXPECT_TRUE(Debug::HasLine(c.line)) << c.what;
        EXPECT_FALSE(Debug::HasLine("DataLoadSuccess")) << c.what;
        EXPECT_EQ(Gold(), gold) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(Storage::DataDir() / GPGSManager::kBeforeCloudFile));
}

// Two devices on one account. Whichever writes last holds the newest version, whatever the clocks of
// the devices say (a save at 23:59 and one at 00:01); a write on a version that is no longer the
// newest is refused; every version stays readable.
TEST_F(GPGSManagerTest, TwoDevicesNewestWriteWinsAndNothingIsLost)
{
    ASSERT_FALSE(server.Url().empty()) << server.why;
    ASSERT_NO_FATAL_FAILURE(Boot(server.Url()));
    ASSERT_TRUE(StepUntil([] { return GPGSManager::instance->CheckLogin(); }));
    const std::string other = OtherDeviceToken(server.Url());
    const std::string path = "/v1/saves/" + SaveName();

    // The other device saved "at 23:59" with 700 gold; this one saves after it, "at 00:01".
    ASSERT_EQ(Call(server.Url(), "PUT", path,
                   {{"base_version", 0},
                    {"data", CopyWithGold(700)},
                    {"description", "Saved at 2026-12-23 23:59:00"}},
                   other)
                  .status,
              200);
    Progress().SaveData().SetPlayerGold(40);
    GPGSManager::instance->SaveToCloud(Progress().OnGetPlayerJsondata());
    ASSERT_TRUE(Settled());
    ASSERT_EQ(results.seen, std::vector<bool>{true});
    const Answer newest = Call(server.Url(), "GET", path, nullptr, other);
    EXPECT_EQ(newest.body["version"], 2);
    const Answer older = Call(server.Url(), "GET", path + "?version=1", nullptr, other);
    EXPECT_EQ(older.body["data"], CopyWithGold(700)) << "the other device's copy is kept";

    // A write from a device that still thinks version 1 is the newest is refused.
    EXPECT_EQ(Call(server.Url(), "PUT", path, {{"base_version", 1}, {"data", CopyWithGold(5)}}, other).status,
              409);

    // This device opens the saved game (version 2), the other device writes version 3 before this
    // one commits: this write is refused and version 3 stands.
    results.seen.clear();
    Debug::ClearCapture();
    GPGSManager::instance->SaveToCloud(Progress().OnGetPlayerJsondata());
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the open is answered, not yet handled
    ASSERT_EQ(
        Call(server.Url(), "PUT", path, {{"base_version", 2}, {"data", CopyWithGold(900)}}, other).status,
        200);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(results.seen, std::vector<bool>{false});
    EXPECT_TRUE(Debug::HasLine("SaveData Fail"));
    EXPECT_EQ(Call(server.Url(), "GET", path, nullptr, other).body["data"], CopyWithGold(900));

    // Loading takes the newest, version 3.
    results.seen.clear();
    GPGSManager::instance->LoadFromCloud();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(results.seen, std::vector<bool>{true});
    EXPECT_EQ(Gold(), 900);
}

// A server that takes the connection and never answers: the frames go on, the sign-in fails at its
// timeout, and a save then fails as for a player who is not signed in.
TEST_F(GPGSManagerTest, ServerThatDoesNotAnswerNeverStallsAFrame)
{
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(silent, 16), 0); // connections complete in the kernel; nothing is ever read
    socklen_t len = sizeof addr;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
    ASSERT_NO_FATAL_FAILURE(Boot("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port))));
    GPGSManager::instance->SaveToCloud("x");
    double slowest = 0.0;
    int frames = 0;
    const auto start = Clock::now();
    while (!Debug::HasLine("Login fail") && Clock::now() - start < std::chrono::seconds(5))
    {
        const auto t0 = Clock::now();
        scene.StepFrame();
        slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - t0).count());
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(silent);
    EXPECT_TRUE(Debug::HasLine("Login fail"));
    // A frame that waited for the server would take the whole second of the timeout.
    EXPECT_LT(slowest, 0.5) << frames << " frames";
    EXPECT_GT(frames, 100);
    EXPECT_FALSE(GPGSManager::instance->CheckLogin());
    EXPECT_TRUE(results.seen.empty()) << "the save keeps checking the sign-in";
    EXPECT_GE(GPGSManager::instance->m_LoginIdx, 1);
}

TEST_F(GPGSManagerTest, TotalScoreGoesToTheLeaderboard)
{
    ASSERT_FALSE(server.Url().empty()) << server.why;
    ASSERT_NO_FATAL_FAILURE(Boot(server.Url()));
    ASSERT_TRUE(StepUntil([] { return GPGSManager::instance->CheckLogin(); }));
    auto* resource = dynamic_cast<PlayerResource*>(PlayerManager::instacne->lPlayerResource());
    resource->OnCaculationScore(2, 2);
    resource->OnCaculationScore(0, 1);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Debug::HasLine("Score Save Success"));
    GPGSManager::Board board;
    GPGSManager::instance->FetchBoard(10, [&](const GPGSManager::Board& b) { board = b; });
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(board.reached);
    EXPECT_EQ(board.mine.rank, 1);
    EXPECT_EQ(board.mine.score, 5);
    ASSERT_EQ(board.top.size(), 1u);
    EXPECT_TRUE(board.top[0].me);

    // The leaderboard button's press shows it in the window.
    GPGSManager::instance->LeaderBoard().OnReaderBtnClick(GPGSLeaderBoard::ReaderBoardInputKey::ShowKey, 0);
    auto* window = dynamic_cast<LeaderBoardWindow*>(
        UIFindManager::instance->OnFindUIObject(UIType::WindowUIType, "LeaderBoardWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(window->m_ScoreTexts[0]->Text(), "5");
    EXPECT_EQ(window->m_RankTexts[0]->Text(), "> 1");
    EXPECT_EQ(window->m_NameTexts[1]->Text(), "");
    EXPECT_NE(window->m_MyRankText->Text().find("1 / 1"), std::string::npos) << window->m_MyRankText->Text();

    // A report from the frame of a clear goes out from the client's worker but keeps its place
    // among the requests: the board read right after it already has it, and so does one read
    // after a second report that had to wait for the first.
    GPGSManager::instance->ReportScore(42);
    GPGSManager::Board after;
    GPGSManager::instance->FetchBoard(10, [&](const GPGSManager::Board& b) { after = b; });
    ASSERT_TRUE(Settled());
    EXPECT_EQ(after.mine.score, 42);
    GPGSManager::instance->ReportScore(50);
    GPGSManager::instance->ReportScore(51);
    GPGSManager::instance->FetchBoard(10, [&](const GPGSManager::Board& b) { after = b; });
    ASSERT_TRUE(Settled());
    EXPECT_EQ(after.mine.score, 51);
}

TEST(ServicesClient, PlainHttpOnlyToThisMachine)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8765", true},     {"http://localhost:8765", true},
        {"http://[::1]:8765", true},         {"https://games.example.org", true},
        {"http://games.example.org", false}, {"http://10.0.0.2:80", false},
        {"ftp://127.0.0.1", false},          {"127.0.0.1:8765", false},
        {"http://127.0.0.1/v1", false},      {"https://user@games.example.org", false},
    };
    for (const auto& [url, ok] : cases)
    {
        std::string why;
        EXPECT_EQ(ServicesClient::CheckUrl(url, why), ok) << url << ": " << why;
    }
    const CommandOutcome refused = RunCommand(
        std::string(TUMBLESHOT_EXE) + " --headless --frames 1 --services-url http://games.example.org 2>&1");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.output.find("plain http is only for a server on this machine"), std::string::npos)
        << refused.output;
}

// The automation's cloud commands press the option menu's buttons, the load confirmation included.
TEST(CloudAutomation, SaveAndLoadThroughTheOptionMenu)
{
    TempFolder folder;
    GamesServerProcess server("sqlite:" + (folder.Path() / "server.db").string());
    ASSERT_FALSE(server.Url().empty()) << server.why;
    const auto script = folder.Path() / "cloud.txt";
    std::ofstream(script) << "wait 60\ncloud-save\nwait-services\ncloud-load\nwait-services\n";
    std::filesystem::create_directory(folder.Path() / "data");
    const CommandOutcome run = RunCommand(std::string(TUMBLESHOT_EXE) + " --headless --data-dir " +
                                          (folder.Path() / "data").string() + " --script " + script.string() +
                                          " --services-url " + server.Url());
    ASSERT_EQ(run.status, 0) << run.output;
    const json report = json::parse(run.output);
    std::vector<std::string> lines;
    for (const std::string line : report["log"])
    {
        if (line == "Login Success" || line.rfind("SaveData", 0) == 0 || line.rfind("DataLoad", 0) == 0)
        {
            lines.push_back(line.substr(0, 17));
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Login Success", "SaveData : Saved ", "DataLoadSuccess"}));
}

// Over https the server's certificate must be one the device trusts: the system's, or the setting
// ServicesCaFile for a server of one's own.
TEST(ServicesHttps, SignsInOnlyWithATrustedCertificate)
{
    TempFolder folder;
    const std::string cert = (folder.Path() / "cert.pem").string();
    const std::string key = (folder.Path() / "key.pem").string();
    ASSERT_EQ(RunCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                         "subjectAltName=IP:127.0.0.1 -keyout " +
                         key + " -out " + cert + " 2>&1")
                  .status,
              0);
    GamesServerProcess server("sqlite:" + (folder.Path() / "server.db").string(),
                              {"--tls-cert", cert, "--tls-key", key}, "https");
    ASSERT_FALSE(server.Url().empty()) << server.why;
    for (const bool trusted : {false, true})
    {
        Settings::SetString("ServicesCaFile", trusted ? cert : "");
        GPGSManager::s_ServicesUrlOverride = server.Url();
        Debug::ClearCapture();
        Scene scene;
        std::string error;
        ASSERT_NE(GameBoot::LoadMainScene(scene, error), nullptr) << error;
        const auto until = Clock::now() + std::chrono::seconds(8);
        while (GPGSManager::instance->Busy() && Clock::now() < until)
        {
            scene.StepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(GPGSManager::instance->CheckLogin(), trusted);
        EXPECT_TRUE(Debug::HasLine(trusted ? "Login Success" : "Login fail"));
    }
    GPGSManager::s_ServicesUrlOverride.clear();
}
