// The terminal of a player who starts the game: no debug lines (the object pool names every
// template it fills) unless --verbose asks for them.

#include "data/TempFolder.h"
#include "game/GameCommand.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Standard output and error of the game drawing stage 0-0 off screen for a few frames: the same
// stage load as in a window, with no display needed.
std::string RunOnStage(const std::string& dataDir, const std::string& more)
{
    const std::string cmd = std::string("env -u DISPLAY SDL_AUDIODRIVER=dummy ") + TUMBLESHOT_EXE +
                            " --data-dir '" + dataDir + "' --stage 0-0 --frames 10 --screenshot '" + dataDir +
                            "/shot.png' " + more + " 2>&1";
    const CommandOutcome run = RunCommand(cmd);
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}
} // namespace

TEST(QuietLogTest, AStageLoadShowsNoObjectNamesUnlessVerbose)
{
    TempFolder folder;
    const std::string quiet = RunOnStage(folder.Path().string(), "");
    EXPECT_EQ(quiet.find("BlowfishBall"), std::string::npos) << quiet;
    EXPECT_EQ(quiet.find("debug: "), std::string::npos) << quiet;

    TempFolder other;
    const std::string verbose = RunOnStage(other.Path().string(), "--verbose");
    EXPECT_NE(verbose.find("debug: BlowfishBall\n"), std::string::npos) << verbose.substr(0, 2000);
    EXPECT_NE(verbose.find("Tumbleshot: data folder "), std::string::npos);
}

// A scripted run prints its report on standard output: its log keeps what the game did (info,
// warnings, errors) and leaves the debug lines to --verbose.
TEST(QuietLogTest, AScriptReportLogsNoObjectNamesUnlessVerbose)
{
    TempFolder folder;
    const std::string script = (folder.Path() / "shot.txt").string();
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("shoot 0 0.1\n", f);
        std::fclose(f);
    }
    auto run = [&](const std::string& more)
    {
        return RunCommand(std::string(TUMBLESHOT_EXE) + " --headless --data-dir '" + folder.Path().string() +
                          "/data' --stage 0-0 --script '" + script + "' " + more + " 2>/dev/null");
    };
    const CommandOutcome quiet = run("");
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("BlowfishBall"), std::string::npos) << quiet.output.substr(0, 400);
    EXPECT_NE(quiet.output.find("\"log\""), std::string::npos);
    const CommandOutcome verbose = run("--verbose");
    EXPECT_NE(verbose.output.find("\"BlowfishBall\""), std::string::npos) << verbose.output.substr(0, 400);
}
