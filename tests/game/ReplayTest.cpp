// Replays written by a run play back to the same report, byte for byte, and are refused on another
// stage text or build.

#include "game/Replay.h"

#include "../data/TempFolder.h"
#include "app/AutomationRunner.h"
#include "engine/Resources.h"
#include "engine/Storage.h"
#include "game/GameCommand.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Runs a script in this process and returns its report. The script may also be the text of a
// replay, which Parse reads in the same way, so recording and playback share this path. With a
// replayOut the run also writes its replay there.
nlohmann::json PlayScript(const std::string& script, int theme, int stage, uint64_t seed,
                          const std::string& replayOut = "")
{
    Resources::SetRoot({});
    // Every run from a first start: the progress a run begins with (gold, opened stages) is part of
    // what it plays.
    TempFolder data;
    // The data folder is global, so the old setting is put back before data goes out of scope.
    const std::filesystem::path previous = Storage::DataDir();
    Storage::SetDataDir(data.Path());
    std::string error;
    auto commands = AutomationScript::Parse(script, error);
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. A
    // script that does not parse fails the test here and then runs as an empty one.
    EXPECT_TRUE(commands.has_value()) << error;
    AutomationOptions options;
    options.theme = theme;
    options.stage = stage;
    options.seed = seed;
    options.script = commands.value_or(std::vector<ScriptCommand>{});
    options.replayOut = replayOut;
    nlohmann::json report = AutomationRunner::Run(options, error);
    EXPECT_TRUE(error.empty()) << error;
    Storage::SetDataDir(previous);
    return report;
}

// Plays the script and hands back two things: the report through the reference and the replay as
// text. The text is read before the temporary folder goes, so callers need no file.
std::string Recorded(const std::string& script, int theme, int stage, uint64_t seed, nlohmann::json& report)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "replay.txt";
    report = PlayScript(script, theme, stage, seed, file.string());
    auto text = Storage::ReadFile(file);
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
}

// A shot that clears nothing on stage 0-0. Three of them bring the run to the offer to continue.
constexpr const char* kMiss = "shoot 0 0.1\n";

// The game's exit status and its standard output and error together.
std::pair<int, std::string> RunGame(const std::string& args)
{
    CommandOutcome run = RunCommand(std::string(TUMBLESHOT_EXE) + " " + args + " 2>&1");
    return {run.status, std::move(run.output)};
}
} // namespace

TEST(Replay, AReplayPlaysBackToTheSameReportByteForByte)
{
    struct Case
    {
        const char* what;
        int stage;
        std::string script;
        const char* result;
    };
    const Case cases[] = {
        // The kept two-shot script of 0-13, and a clear that ends on a wait after its last touch.
        {"two-shot clear", 13, "shoot 30 1.00\nshoot 51 1.00\n", "cleared"},
        {"clear then waits", 0, "shoot 33 1.00\nwait 45\n", "cleared"},
        {"continue waits", 0, std::string(kMiss) + kMiss + kMiss, "continue"},
        {"declined, failed", 0, std::string(kMiss) + kMiss + kMiss + "decline\n", "failed"},
        // Buttons pressed: a retry restarts the stage inside the replay.
        {"retry, then clear", 0, std::string("shoot 33 1.00\nretry\n") + kMiss + "shoot 33 1.00\n",
         "cleared"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        nlohmann::json original;
        // The seed is 5 and not the 1 used elsewhere, so a header that failed to record it would
        // show.
        const std::string replay = Recorded(c.script, 0, c.stage, 5, original);
        EXPECT_EQ(original["result"], c.result);

        std::string error;
        auto header = Replay::Read(replay, error);
        ASSERT_TRUE(header.has_value()) << error;
        EXPECT_EQ(header->theme, 0);
        EXPECT_EQ(header->stage, c.stage);
        EXPECT_EQ(header->seed, 5u);
        EXPECT_EQ(Replay::Mismatch(*header), "");
        // Guards the index below: an empty list ends the test instead of being read past its end.
        ASSERT_FALSE(header->stages.empty());
        EXPECT_EQ(header->stages[0].stage, "0-" + std::to_string(c.stage));

        // Theme, stage and seed come from the header and not from the case, so the replay text
        // alone must be enough to repeat the run.
        const nlohmann::json again = PlayScript(replay, header->theme, header->stage, header->seed);
        // Compared as text, so a difference in any field of the report counts.
        EXPECT_EQ(again.dump(), original.dump());
    }
}

TEST(Replay, AReplayOfAnotherStageTextOrBuildIsRefusedNamingWhich)
{
    nlohmann::json original;
    const std::string replay = Recorded("shoot 33 1.00\n", 0, 0, 1, original);
    std::string error;
    auto header = Replay::Read(replay, error);
    ASSERT_TRUE(header.has_value()) << error;

    // The same stage with one piece moved: same file name, another text.
    auto text = Resources::LoadText("Data/Stage0/StageData0-0");
    ASSERT_TRUE(text.has_value());
    TempFolder content;
    std::filesystem::create_directories(content.Path() / "Data" / "Stage0");
    // The stream is a temporary: it closes at the end of the statement, so the file is complete
    // before Mismatch reads it. The copy differs from the original by one added line break, which
    // is enough to make it another text.
    std::ofstream(content.Path() / "Data" / "Stage0" / "StageData0-0.json") << *text << "\n";
    Resources::SetRoot(content.Path());
    // Mismatch looks at the content under the current root, so it is called while the root is the
    // changed copy. The root is put back before the next check.
    const std::string changed = Replay::Mismatch(*header);
    Resources::SetRoot({});
    EXPECT_NE(changed.find("another text of stage 0-0"), std::string::npos) << changed;

    // Only the build differs in this copy; the stage text matches again, so the message must come
    // from the build.
    Replay::Header other = *header;
    other.build = "0123456789ab";
    const std::string build = Replay::Mismatch(other);
    EXPECT_NE(build.find("recorded by build 0123456789ab"), std::string::npos) << build;

    // A valid touch script without the replay's header lines is not accepted as a replay.
    EXPECT_FALSE(Replay::Read("wait 3\ntouch began 1 2\n", error).has_value());
    EXPECT_NE(error.find("not a replay"), std::string::npos) << error;
}

TEST(Replay, TheExecutablePlaysAReplayBackHeadlessAndRefusesAnotherBuilds)
{
    TempFolder folder;
    const std::filesystem::path script = folder.Path() / "two.txt";
    const std::filesystem::path replay = folder.Path() / "replay.txt";
    std::ofstream(script) << "shoot 30 1.00\nshoot 51 1.00\n";
    // One data folder for each run. The recorded run clears a stage, and playing back on that
    // progress would not be the first start the recording began with.
    for (const char* data : {"a", "b"})
    {
        std::filesystem::create_directory(folder.Path() / data);
    }
    const std::string a = "--headless --data-dir " + (folder.Path() / "a").string();
    const std::string b = "--headless --data-dir " + (folder.Path() / "b").string();
    const auto recorded =
        RunGame(a + " --stage 0-13 --script " + script.string() + " --replay-out " + replay.string());
    ASSERT_EQ(recorded.first, 0) << recorded.second;
    EXPECT_NE(recorded.second.find("\"result\":\"cleared\""), std::string::npos) << recorded.second;
    const auto played = RunGame(b + " --replay " + replay.string());
    EXPECT_EQ(played.first, 0) << played.second;
    // RunGame merges both output streams, so the log lines of the two runs have to agree as well
    // as the reports.
    EXPECT_EQ(played.second, recorded.second);

    auto text = Storage::ReadFile(replay);
    ASSERT_TRUE(text.has_value());
    // Swaps the build line alone: the text before it, a new line, then everything after its line
    // break. The touches and the other header lines stay as recorded.
    const size_t at = text->find("# build ");
    ASSERT_NE(at, std::string::npos);
    const std::filesystem::path other = folder.Path() / "other.txt";
    std::ofstream(other) << text->substr(0, at) << "# build 0123456789ab\n"
                         << text->substr(text->find('\n', at) + 1);
    const auto refused = RunGame(b + " --replay " + other.string());
    // Status 2 marks the refusal, and the message names both the recording build and the running
    // one.
    EXPECT_EQ(refused.first, 2);
    EXPECT_NE(refused.second.find("recorded by build 0123456789ab and this is build " + Replay::BuildId()),
              std::string::npos)
        << refused.second;
}
