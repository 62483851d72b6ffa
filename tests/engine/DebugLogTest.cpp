// What the log shows on the terminal and what it keeps for tests: the terminal gets warnings and
// errors, each once, unless verbose; the capture keeps every line of every level as it was logged.

#include "engine/Debug.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The suite runs with the echo off; these tests turn it on and read standard error back.
class DebugLogTest : public ::testing::Test
{
  protected:
    // Echo, verbose and the capture are state of Debug itself, shared by every test in the
    // process, so each test starts by putting all three into a known state. Standard error is
    // captured last, once they are set.
    void SetUp() override
    {
        Debug::SetVerbose(false);
        Debug::ClearCapture();
        Debug::SetEcho(true);
        ::testing::internal::CaptureStderr();
    }
    // Turns the echo off again for the rest of the suite. The capture of standard error is not
    // ended here, so each test has to do that itself through Shown().
    void TearDown() override
    {
        Debug::SetEcho(false);
        Debug::SetVerbose(false);
        Debug::ClearCapture();
    }
    // Reading also ends gtest's capture, so call it once per test, after the last line to be
    // logged.
    static std::string Shown() { return ::testing::internal::GetCapturedStderr(); }
};
} // namespace

TEST_F(DebugLogTest, ByDefaultWarningsAndErrorsShowOnceAndTheCaptureKeepsEveryLine)
{
    Debug::Log("NormalBall");
    Debug::LogInfo("Tumbleshot: data folder /tmp/x");
    Debug::LogWarning("StageData0-0: no launcher");
    // Same level and same text as the call before: the terminal drops it, the capture counts it.
    Debug::LogWarning("StageData0-0: no launcher");
    Debug::LogError("progress: cannot read");
    Debug::LogError("progress: cannot read");
    // Differs from the earlier warning in its last digit alone, which is enough to make it a new
    // line.
    Debug::LogWarning("StageData0-1: no launcher");

    EXPECT_EQ(Shown(), "warning: StageData0-0: no launcher\n"
                       "error: progress: cannot read\n"
                       "warning: StageData0-1: no launcher\n");
    // Seven calls give seven entries, in call order and without the "warning: " and "error: " that
    // the terminal puts in front.
    const std::vector<std::string> all = {"NormalBall",
                                          "Tumbleshot: data folder /tmp/x",
                                          "StageData0-0: no launcher",
                                          "StageData0-0: no launcher",
                                          "progress: cannot read",
                                          "progress: cannot read",
                                          "StageData0-1: no launcher"};
    EXPECT_EQ(Debug::Captured(), all);
}

TEST_F(DebugLogTest, VerboseShowsEveryLevelAndEveryRepeat)
{
    Debug::SetVerbose(true);
    Debug::Log("NormalBall");
    Debug::Log("NormalBall");
    Debug::LogInfo("Tumbleshot: ran 3 headless frames");
    Debug::LogWarning("StageData0-0: no launcher");
    Debug::LogWarning("StageData0-0: no launcher");
    Debug::LogError("progress: cannot read");

    // Info lines are the one level shown without a prefix.
    EXPECT_EQ(Shown(), "debug: NormalBall\n"
                       "debug: NormalBall\n"
                       "Tumbleshot: ran 3 headless frames\n"
                       "warning: StageData0-0: no launcher\n"
                       "warning: StageData0-0: no launcher\n"
                       "error: progress: cannot read\n");
    EXPECT_EQ(Debug::Captured().size(), 6U);
}

TEST_F(DebugLogTest, WithTheEchoOffNothingShowsButEverythingIsCaptured)
{
    // Undoes what SetUp switched on; even an error then stays off the terminal, though HasLine
    // still finds it.
    Debug::SetEcho(false);
    Debug::LogError("progress: cannot read");
    Debug::Log("NormalBall");

    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(Debug::HasLine("progress: cannot read"));
    EXPECT_TRUE(Debug::HasLine("NormalBall"));
}
