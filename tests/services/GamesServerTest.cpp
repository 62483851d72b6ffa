// The games server from outside: the real executable on a loopback port, SQLite in a temporary
// folder, then the same checks on a PostgreSQL cluster the test starts.

#include "services/GamesServerProcess.h"

#include <gtest/gtest.h>
#include <string>

using nlohmann::json;

namespace
{
const std::string kBoard = "CgkItumbleshot0001";
// A board of its own: the other checks report scores too.
const std::string kOrderBoard = "CgkItumbleshot0002";

std::string Secret(char c)
{
    return std::string(40, c);
}

std::string SignIn(const std::string& url, const std::string& id, const std::string& secret,
                   const std::string& name = {})
{
    json body{{"id", id}, {"secret", secret}};
    if (!name.empty())
    {
        body["name"] = name;
    }
    const Answer a = Call(url, "POST", "/v1/signin", body);
    EXPECT_EQ(a.status, 200) << id << ": " << a.body.dump();
    return a.status == 200 ? a.body.value("token", "") : std::string();
}

Answer Write(const std::string& url, const std::string& token, const std::string& save, int64_t base,
             const std::string& data)
{
    return Call(url, "PUT", "/v1/saves/" + save,
                {{"base_version", base}, {"data", data}, {"description", "d"}}, token);
}

// Versions stamped by the server, a stale base refused, the last five kept and readable.
void SavesKeepVersions(const std::string& url)
{
    const std::string t = SignIn(url, "device-saves-1", Secret('a'));
    EXPECT_EQ(Call(url, "GET", "/v1/saves/device-saves-1_DATA", nullptr, t).status, 404);
    int64_t time = 0;
    for (int64_t v = 0; v < 7; ++v)
    {
        const Answer a = Write(url, t, "device-saves-1_DATA", v, "copy " + std::to_string(v + 1));
        ASSERT_EQ(a.status, 200) << a.body.dump();
        EXPECT_EQ(a.body["version"], v + 1);
        EXPECT_GE(a.body["time"].get<int64_t>(), time);
        time = a.body["time"];
    }
    // A device that last saw version 6 writes: refused, told the newest.
    const Answer stale = Write(url, t, "device-saves-1_DATA", 6, "stale");
    EXPECT_EQ(stale.status, 409);
    EXPECT_EQ(stale.body["version"], 7);
    const Answer newest = Call(url, "GET", "/v1/saves/device-saves-1_DATA", nullptr, t);
    EXPECT_EQ(newest.body["data"], "copy 7");
    const Answer list = Call(url, "GET", "/v1/saves/device-saves-1_DATA/versions", nullptr, t);
    ASSERT_EQ(list.body["versions"].size(), 5u);
    EXPECT_EQ(list.body["versions"][0]["version"], 7);
    EXPECT_EQ(list.body["versions"][4]["version"], 3);
    EXPECT_EQ(Call(url, "GET", "/v1/saves/device-saves-1_DATA?version=3", nullptr, t).body["data"], "copy 3");
    EXPECT_EQ(Call(url, "GET", "/v1/saves/device-saves-1_DATA?version=2", nullptr, t).status, 404);
    // An empty copy is stored as it is: the client decides it is no progress.
    const std::string t2 = SignIn(url, "device-saves-2", Secret('b'));
    EXPECT_EQ(Write(url, t2, "device-saves-2_DATA", 0, "").status, 200);
    EXPECT_EQ(Call(url, "GET", "/v1/saves/device-saves-2_DATA", nullptr, t2).body["data"], "");
}

// One account never reads, overwrites or ranks as another, whatever names it asks for.
void AccountsStayApart(const std::string& url)
{
    const std::string a = SignIn(url, "device-apart-a", Secret('c'));
    const std::string b = SignIn(url, "device-apart-b", Secret('d'));
    ASSERT_EQ(Write(url, a, "device-apart-a_DATA", 0, "progress of a").status, 200);
    EXPECT_EQ(Call(url, "GET", "/v1/saves/device-apart-a_DATA", nullptr, b).status, 404);
    EXPECT_EQ(Call(url, "GET", "/v1/saves/device-apart-a_DATA/versions", nullptr, b).body["versions"].size(),
              0u);
    EXPECT_EQ(Write(url, b, "device-apart-a_DATA", 0, "written by b").status, 200);
    EXPECT_EQ(Call(url, "GET", "/v1/saves/device-apart-a_DATA", nullptr, a).body["data"], "progress of a");
    // Signing in as a with b's secret fails and does not hand out a's token.
    const Answer wrong = Call(url, "POST", "/v1/signin", {{"id", "device-apart-a"}, {"secret", Secret('d')}});
    EXPECT_EQ(wrong.status, 401);
    EXPECT_FALSE(wrong.body.contains("token"));
    ASSERT_EQ(Call(url, "POST", "/v1/leaderboards/" + kBoard + "/scores", {{"score", 30}}, b).status, 200);
    EXPECT_EQ(Call(url, "GET", "/v1/leaderboards/" + kBoard + "/me", nullptr, a).body["rank"], 0);
}

// Requests that get nothing: no token or a wrong one, bad bodies, impossible scores.
void RefusesBadRequests(const std::string& url)
{
    const std::string t = SignIn(url, "device-bad-01", Secret('e'));
    struct Case
    {
        const char* what;
        std::string method, path, token, raw;
        int status;
    };
    const std::string save = "/v1/saves/device-bad-01_DATA";
    const std::string scores = "/v1/leaderboards/" + kBoard + "/scores";
    const Case cases[] = {
        {"no token", "GET", save, "", "", 401},
        {"wrong token", "GET", save, std::string(64, 'f'), "", 401},
        {"token of another shape", "GET", save, "x' OR '1'='1", "", 401},
        {"no token for a score", "POST", scores, "", R"({"score":1})", 401},
        {"malformed JSON", "PUT", save, t, R"({"base_version":0,"data":)", 400},
        {"JSON that is no object", "PUT", save, t, R"([0,"x"])", 400},
        {"base version as text", "PUT", save, t, R"({"base_version":"0","data":"x"})", 400},
        {"oversized body", "PUT", save, t,
         R"({"base_version":0,"data":")" + std::string(300 * 1024, 'x') + "\"}", 413},
        {"score above the most the game pays", "POST", scores, t, R"({"score":16525})", 422},
        {"negative score", "POST", scores, t, R"({"score":-1})", 422},
        {"score as text", "POST", scores, t, R"({"score":"99"})", 400},
        {"fractional score", "POST", scores, t, R"({"score":1.5})", 400},
        {"sign-in without secret", "POST", "/v1/signin", "", R"({"id":"device-bad-02"})", 400},
        {"sign-in with a short secret", "POST", "/v1/signin", "", R"({"id":"device-bad-02","secret":"abc"})",
         400},
        {"id with SQL in it", "POST", "/v1/signin", "",
         R"({"id":"x'; DROP TABLE accounts;--","secret":")" + Secret('e') + "\"}", 400},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Call(url, c.method, c.path, nullptr, c.token, c.raw).status, c.status) << c.what;
    }
    EXPECT_EQ(Call(url, "GET", save, nullptr, t).status, 404) << "nothing was written";
    EXPECT_EQ(Call(url, "POST", scores, {{"score", 16524}}, t).status, 200) << "the most the game pays";
    EXPECT_EQ(Call(url, "GET", "/health").status, 200) << "the tables are all there";
}

// Names with SQL and JSON in them are kept as typed; the board orders by score, then who came first.
void LeaderboardOrder(const std::string& url)
{
    const std::string names[] = {"Robert'); DROP TABLE scores;--", "50% \"off\" \\ _", "Ünïcødé 이름"};
    const int scoresOf[] = {120, 300, 120};
    std::string tokens[3];
    for (int i = 0; i < 3; ++i)
    {
        tokens[i] =
            SignIn(url, "device-board-" + std::to_string(i), Secret(static_cast<char>('k' + i)), names[i]);
        ASSERT_EQ(Call(url, "POST", "/v1/leaderboards/" + kOrderBoard + "/scores", {{"score", scoresOf[i]}},
                       tokens[i])
                      .status,
                  200);
    }
    // A lower report keeps the best.
    const Answer lower =
        Call(url, "POST", "/v1/leaderboards/" + kOrderBoard + "/scores", {{"score", 5}}, tokens[1]);
    EXPECT_EQ(lower.body["best"], 300);
    const Answer top = Call(url, "GET", "/v1/leaderboards/" + kOrderBoard + "/top?n=2", nullptr, tokens[2]);
    ASSERT_EQ(top.body["entries"].size(), 2u);
    EXPECT_EQ(top.body["entries"][0]["name"], names[1]);
    EXPECT_EQ(top.body["entries"][0]["score"], 300);
    EXPECT_EQ(top.body["entries"][1]["name"], names[0]);
    EXPECT_FALSE(top.body["entries"][1]["me"].get<bool>());
    EXPECT_EQ(top.body["total"], 3);
    const Answer me = Call(url, "GET", "/v1/leaderboards/" + kOrderBoard + "/me", nullptr, tokens[2]);
    EXPECT_EQ(me.body["rank"], 3);
    EXPECT_EQ(me.body["name"], names[2]);
    // A new name shows at once; a bad one is refused and changes nothing.
    EXPECT_EQ(Call(url, "PUT", "/v1/profile", {{"name", "Ünï 2"}}, tokens[2]).status, 200);
    EXPECT_EQ(Call(url, "GET", "/v1/leaderboards/" + kOrderBoard + "/me", nullptr, tokens[2]).body["name"],
              "Ünï 2");
    EXPECT_EQ(Call(url, "PUT", "/v1/profile", {{"name", "bad\nname"}}, tokens[2]).status, 400);
    EXPECT_EQ(Call(url, "PUT", "/v1/profile", {{"name", std::string(33, 'n')}}, tokens[2]).status, 400);
}

// Five failed sign-ins go through; the sixth and later wait, the right secret included.
void SlowsFailedSignInBursts(const std::string& url)
{
    SignIn(url, "device-burst-1", Secret('q'));
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(Call(url, "POST", "/v1/signin", {{"id", "device-burst-1"}, {"secret", Secret('r')}}).status,
                  401)
            << "attempt " << i + 1;
    }
    const Answer slowed =
        Call(url, "POST", "/v1/signin", {{"id", "device-burst-1"}, {"secret", Secret('q')}});
    EXPECT_EQ(slowed.status, 429);
    EXPECT_FALSE(slowed.body.contains("token"));
}

void AllChecks(const std::string& url)
{
    SavesKeepVersions(url);
    AccountsStayApart(url);
    RefusesBadRequests(url);
    LeaderboardOrder(url);
}

class GamesServerTest : public ::testing::Test
{
  protected:
    TempFolder m_folder;
    GamesServerProcess m_server{"sqlite:" + (m_folder.Path() / "server.db").string()};
    void SetUp() override { ASSERT_FALSE(m_server.Url().empty()) << m_server.why; }
};
} // namespace

TEST_F(GamesServerTest, SavesKeepTheirLastVersions)
{
    SavesKeepVersions(m_server.Url());
}

TEST_F(GamesServerTest, AccountsStayApart)
{
    AccountsStayApart(m_server.Url());
}

TEST_F(GamesServerTest, RefusesBadRequests)
{
    RefusesBadRequests(m_server.Url());
}

TEST_F(GamesServerTest, LeaderboardKeepsNamesAsTypedAndOrdersByScore)
{
    LeaderboardOrder(m_server.Url());
}

TEST_F(GamesServerTest, SlowsFailedSignInBursts)
{
    SlowsFailedSignInBursts(m_server.Url());
}

TEST(GamesServerOptions, RefusesPlainHttpOffLoopbackAndBadDatabases)
{
    TempFolder folder;
    struct Case
    {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"--listen", "0.0.0.0:0", "--db", "sqlite:" + (folder.Path() / "a.db").string()}, 2},
        {{"--listen", "127.0.0.1:x"}, 2},
        {{"--listen", "127.0.0.1:0", "--db", "mysql://x"}, 1},
        {{"--listen", "127.0.0.1:0", "--db", "sqlite:" + (folder.Path() / "no" / "such" / "a.db").string()},
         1},
        {{"--tls-cert", "/nonexistent.pem"}, 2},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> argv{TUMBLESHOT_SERVER_EXE};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(WaitExit(Spawn(argv, nullptr)), c.status) << c.args[1];
    }
}

// The same checks on PostgreSQL, one cluster for all of them. Missing PostgreSQL fails, loudly:
// scripts/install-deps installs it.
TEST(GamesServerPostgres, SameChecksOnPostgreSQL)
{
    PostgresCluster cluster;
    ASSERT_FALSE(cluster.url.empty()) << cluster.why;
    GamesServerProcess server(cluster.url, {"--pool", "4"});
    ASSERT_FALSE(server.Url().empty()) << server.why;
    EXPECT_EQ(Call(server.Url(), "GET", "/health").status, 200);
    AllChecks(server.Url());
    // The count of failed sign-ins is the server's own: a fresh one for the burst.
    GamesServerProcess fresh(cluster.url, {"--pool", "2"});
    ASSERT_FALSE(fresh.Url().empty()) << fresh.why;
    SlowsFailedSignInBursts(fresh.Url());
}
