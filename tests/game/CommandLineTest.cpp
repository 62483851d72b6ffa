// The executable's command line and scripts: strict numbers and paths, scripts that cannot hide or
// run for ever, no start without a data folder, one game per data folder, and a lost save that a
// script run does not pass over in silence.

#include "data/TempFolder.h"
#include "engine/Storage.h"
#include "game/GameCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using Outcome = CommandOutcome;

// Runs the game through the shell: `prefix` goes before it (environment, ulimit), `args` after it.
Outcome RunGame(const std::string& args, const std::string& prefix = "")
{
    return RunCommand(prefix + " " + TUMBLESHOT_EXE + " " + args + " 2>&1");
}

std::string Quoted(const fs::path& p)
{
    return "'" + p.string() + "'";
}

class CommandLineTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_data = m_folder.Path() / "data";
        fs::create_directory(m_data);
        Write("good.txt", "wait 3\n");
    }
    fs::path Write(const std::string& name, const std::string& text)
    {
        std::ofstream(m_folder.Path() / name, std::ios::binary) << text;
        return m_folder.Path() / name;
    }
    std::string Headless(const std::string& more) const
    {
        return "--headless --data-dir " + Quoted(m_data) + " " + more;
    }
    std::string Good() const { return Quoted(m_folder.Path() / "good.txt"); }

    TempFolder m_folder;
    fs::path m_data;
};

TEST_F(CommandLineTest, NumbersAndPathsAreReadStrictlyAndRefusedWithAMessage)
{
    const fs::path nul = Write("nul.txt", std::string("wait 3\nwait 4\0shoot 0 1\n", 24));
    const fs::path escape = Write("escape.txt", "\x1b[2Jwait 3\n");
    const fs::path forever = Write("forever.txt", "wait 100000000\n");
    const fs::path longRun = Write("long.txt", "wait 200000\nwait 20000\n");
    struct Case
    {
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"--stage 4294967296-0 --script " + Good(), "--stage takes THEME-STAGE in digits"},
        {"--stage ' 0-0' --script " + Good(), "--stage takes"},
        {"--stage +0-+0 --script " + Good(), "--stage takes"},
        {"--stage 0-0x --script " + Good(), "--stage takes"},
        {"--stage 100-0 --script " + Good(), "themes 0 to 99"},
        {"--stage 0-0 --seed -1 --script " + Good(), "--seed takes"},
        {"--stage 0-0 --seed 99999999999999999999 --script " + Good(), "--seed takes"},
        {"--stage 0-0 --frames ' 5' --script " + Good(), "--frames takes"},
        {"--stage 0-0 --size 640x480x --script " + Good(), "--size takes"},
        {"--stage 0-0 --script ''", "--script takes a script file"},
        {"--stage 0-0 --script " + Quoted(m_folder.Path()), "is not a regular file"},
        {"--stage 0-0 --script " + Quoted(nul), "line 2: control byte \\x00 in \"wait 4\\x00shoot 0 1\""},
        {"--stage 0-0 --script " + Quoted(escape), "line 1: control byte \\x1b"},
        {"--stage 0-0 --script " + Quoted(forever), "line 1: the script waits more than the 216000 frames"},
        {"--stage 0-0 --script " + Quoted(longRun), "line 2: the script waits more than the 216000 frames"},
        {"--stage 0-0 --script " + Good() + " --replay-out " +
             Quoted(m_folder.Path() / "no" / "such" / "r.txt"),
         "its folder does not exist"},
        {"--stage 0-0 --script " + Good() + " --replay-out " + Quoted(m_folder.Path()), "is a folder"},
        {"\"--bogus$(printf '\\033')\"", "unknown argument --bogus\\x1b"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args);
        const Outcome out = RunGame(Headless(c.args));
        EXPECT_EQ(out.status, 2);
        EXPECT_NE(out.output.find(c.says), std::string::npos) << out.output;
        EXPECT_EQ(out.output.find('\x1b'), std::string::npos) << "shown bytes are escaped";
    }
    EXPECT_FALSE(fs::exists(m_folder.Path() / "no"));

    const Outcome good = RunGame(Headless("--stage 0-0 --script " + Good()));
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_NE(good.output.find("\"result\":\"running\""), std::string::npos) << good.output;
}

TEST_F(CommandLineTest, AMissingDataFolderTreeIsNotMadeAndAMissingHomeStopsTheStart)
{
    const fs::path deep = m_folder.Path() / "a" / "b" / "data";
    Outcome out = RunGame("--headless --data-dir " + Quoted(deep) + " --stage 0-0 --script " + Good());
    EXPECT_EQ(out.status, 2);
    EXPECT_NE(out.output.find("does not exist"), std::string::npos) << out.output;
    EXPECT_FALSE(fs::exists(m_folder.Path() / "a"));

    // No usable HOME nor XDG_DATA_HOME: the game says where the progress would go, and writes nowhere.
    // (The window is what keeps the player's progress; a scripted run has a scratch folder of its own.)
    const fs::path cwd = m_folder.Path() / "cwd";
    fs::create_directory(cwd);
    for (const char* env : {"env -u HOME -u XDG_DATA_HOME", "env HOME=relative XDG_DATA_HOME=also/relative"})
    {
        SCOPED_TRACE(env);
        const std::string prefix = "cd " + Quoted(cwd) + " && env -u DISPLAY SDL_VIDEODRIVER=dummy " + env;
        out = RunGame("--frames 1", prefix);
        EXPECT_EQ(out.status, 2);
        EXPECT_NE(out.output.find("$HOME/.local/share/tumbleshot"), std::string::npos) << out.output;
        EXPECT_NE(out.output.find("--data-dir"), std::string::npos) << out.output;
        EXPECT_TRUE(fs::is_empty(cwd));

        out = RunGame("--headless --stage 0-0 --script " + Good(), prefix);
        EXPECT_EQ(out.status, 0) << out.output;
        EXPECT_TRUE(fs::is_empty(cwd));
    }
}

TEST_F(CommandLineTest, RunsWithoutADataFolderLeaveThePlayersOwnProgressAlone)
{
    // The player's real folder, as the window would use it, with progress already in it.
    const fs::path xdg = m_folder.Path() / "xdg";
    const fs::path real = xdg / "tumbleshot";
    fs::create_directories(real);
    {
        std::ofstream(real / "PlayerData.json") << "the player's own record";
    }
    const std::string prefix = "env XDG_DATA_HOME=" + Quoted(xdg) + " TMPDIR=" + Quoted(m_folder.Path());
    const fs::path picture = m_folder.Path() / "shot.png";
    for (const std::string& args :
         std::vector<std::string>{"--headless --stage 0-0 --script " + Good(), "--headless --stage 0-0",
                                  "--stage 0-0 --frames 2 --screenshot " + Quoted(picture)})
    {
        SCOPED_TRACE(args);
        const Outcome out = RunGame(args, prefix);
        EXPECT_EQ(out.status, 0) << out.output;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(real))
        {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{"PlayerData.json"});
        std::ifstream in(real / "PlayerData.json");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's own record");
    }
    // The scratch folders went with their runs.
    for (const auto& entry : fs::directory_iterator(m_folder.Path()))
    {
        EXPECT_EQ(entry.path().filename().string().rfind("tumbleshot-run-", 0), std::string::npos)
            << entry.path();
    }
}

TEST_F(CommandLineTest, ASecondGameOnTheSameDataFolderIsRefused)
{
    Storage::DataDirLock lock;
    std::string error;
    ASSERT_EQ(lock.Take(m_data, error), Storage::DataDirLock::Result::Taken) << error;

    Outcome out = RunGame(Headless("--stage 0-0 --script " + Good()));
    EXPECT_EQ(out.status, 2);
    EXPECT_NE(out.output.find("the game is already running"), std::string::npos) << out.output;
    EXPECT_FALSE(fs::exists(m_data / "PlayerData.json")) << "nothing was played";

    // The window build says so too (in a message box where there is a display) and stops.
    out = RunGame("--data-dir " + Quoted(m_data) + " --frames 1", "env -u DISPLAY SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.output.find("the game is already running"), std::string::npos) << out.output;

    // What that window shows, drawn offscreen.
    const fs::path picture = m_folder.Path() / "busy.png";
    out = RunGame("--data-dir " + Quoted(m_data) + " --screenshot " + Quoted(picture));
    EXPECT_EQ(out.status, 1);
    EXPECT_GT(fs::exists(picture) ? fs::file_size(picture) : 0u, 1000u) << out.output;

    lock.Release();
    out = RunGame(Headless("--stage 0-0 --script " + Good()));
    EXPECT_EQ(out.status, 0) << out.output;
}

// The first stage (and a stage button's) comes from the content as a text: it is held to the content's
// checks, so a stage without a target is refused instead of being cleared at once.
TEST_F(CommandLineTest, AContentStageThatCannotBePlayedIsRefusedAtTheStart)
{
    // The real content, but with a stage 0-0 of our own.
    const fs::path content = m_folder.Path() / "content";
    const fs::path real = TUMBLESHOT_TEST_DATA_DIR "/../../content";
    fs::create_directories(content / "Data" / "Stage0");
    for (const auto& e : fs::directory_iterator(real))
    {
        if (e.path().filename() != "Data")
        {
            fs::create_directory_symlink(fs::canonical(e.path()), content / e.path().filename());
        }
    }
    for (const auto& e : fs::directory_iterator(real / "Data"))
    {
        if (e.path().filename() != "Stage0")
        {
            fs::create_symlink(fs::canonical(e.path()), content / "Data" / e.path().filename());
        }
    }
    std::ofstream(content / "Data" / "Stage0" / "StageData0-0.json")
        << R"({"m_ObjectParentList": [{"fx": -10, "fy": -5, "m_eObjectType": 4},
               {"fx": 0, "fy": -6.6, "strName": "LongFloor", "m_eObjectType": 2}], "iBallCount": 3})";
    const Outcome out =
        RunGame(Headless("--content-dir " + Quoted(content) + " --stage 0-0 --script " + Good()));
    EXPECT_EQ(out.status, 2);
    EXPECT_NE(out.output.find("Data/Stage0/StageData0-0 refused: m_ObjectParentList: no target entry"),
              std::string::npos)
        << out.output;
}

TEST_F(CommandLineTest, AScriptRunWhoseProgressCannotBeSavedFailsAndSaysSo)
{
    // Files of more than 512 bytes cannot be written: the progress file is a few kilobytes.
    const Outcome out = RunGame(Headless("--stage 0-0 --script " + Good()), "trap '' XFSZ; ulimit -f 1;");
    EXPECT_EQ(out.status, 1) << out.output;
    EXPECT_NE(out.output.find("\"result\""), std::string::npos) << "the report still comes";
    EXPECT_NE(out.output.find("tumbleshot: not saved: cannot write"), std::string::npos) << out.output;
    EXPECT_NE(out.output.find("PlayerData.json"), std::string::npos) << out.output;
}
} // namespace
