// Reading automation scripts.

#include "game/AutomationScript.h"

#include <gtest/gtest.h>

TEST(AutomationScript, ReadsEveryCommandAndSkipsCommentsAndBlankLines)
{
    std::string error;
    // The wait line ends in \r\n and the shoot line carries a trailing comment; neither may spoil
    // the arguments.
    auto script = AutomationScript::Parse(
        "# aim high\n\nwait 30\r\ntouch began 100 200.5\nshoot 45 0.75 # last\ncontinue\ndecline\n", error);
    ASSERT_TRUE(script.has_value()) << error;
    ASSERT_EQ(script->size(), 5u);
    EXPECT_EQ((*script)[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_EQ((*script)[0].frames, 30);
    // Lines count from 1 in the raw text, skipped ones included: the comment is 1, the blank is 2,
    // so wait is 3.
    EXPECT_EQ((*script)[0].line, 3);
    EXPECT_EQ((*script)[1].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ((*script)[1].y, 200.5f);
    EXPECT_FLOAT_EQ((*script)[2].angle, 45.0f);
    EXPECT_FLOAT_EQ((*script)[2].power, 0.75f);
    EXPECT_EQ((*script)[4].kind, ScriptCommand::Kind::Decline);
}

TEST(AutomationScript, RefusesABadLineByNumber)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // nan has its own row because ordered comparisons with it are false, so a plain below-or-above
    // range check would let it through.
    const Case cases[] = {
        {"wait 3\njump 4\n", "line 2: unknown command jump"},
        {"wait -1\n", "line 1: wait takes"},
        {"wait 2.5\n", "line 1: wait takes"},
        {"shoot 91 0.5\n", "line 1: shoot takes"},
        {"shoot 45 1.01\n", "line 1: shoot takes"},
        {"shoot 45\n", "line 1: shoot takes"},
        {"shoot nan 0.5\n", "line 1: shoot takes"},
        {"\n\ntouch pressed 1 2\n", "line 3: touch takes"},
        {"touch began 1\n", "line 1: touch takes"},
        {"continue now\n", "line 1: continue takes nothing"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(AutomationScript::Parse(c.text, error).has_value()) << c.text;
        // Searching back from position 0 can match only at the start, so this is a prefix test:
        // wording after the expected part is free, and an empty error fails.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
    }
}
