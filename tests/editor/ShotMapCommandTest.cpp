// `tumbleshot --shot-map`, which the editor runs in a process of its own: what it refuses.

#include "data/TempFolder.h"
#include "engine/Storage.h"
#include "game/GameCommand.h"

#include <gtest/gtest.h>
#include <string>

TEST(ShotMapCommand, RefusesWhatIsNotAStageTextAndNeedsATheme)
{
    TempFolder folder;
    const std::string bad = (folder.Path() / "bad.json").string();
    // Well-formed JSON with a word where the ball count should be a number, so the refusal has to
    // come from reading the fields.
    ASSERT_TRUE(Storage::WriteFileAtomic(bad, "{\"iBallCount\": \"three\"}"));
    const std::string exe = TUMBLESHOT_EXE;
    // Error output is folded into the captured output, so the messages are found whichever stream
    // they use.
    CommandOutcome run = RunCommand(exe + " --shot-map " + bad + " --stage 0-0 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("stage text " + bad + ": "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("iBallCount"), std::string::npos) << run.output;
    // The trailing space matters: it matches a result line such as "shot 63", but not the option
    // name "--shot-map".
    EXPECT_EQ(run.output.find("shot "), std::string::npos) << "nothing is played";

    run = RunCommand(exe + " --shot-map " + bad + " 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--shot-map needs --stage"), std::string::npos) << run.output;

    // Nothing wrote none.json, so this is the case of a file that cannot be read.
    run = RunCommand(exe + " --shot-map " + (folder.Path() / "none.json").string() + " --stage 0-0 2>&1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("none.json"), std::string::npos) << run.output;
}
