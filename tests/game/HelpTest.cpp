// `--help` names every option the command line takes, and ends with an example.

#include "game/GameCommand.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{
// The flag names in the table of flags in main.cpp, so a flag added there without a help line fails.
std::set<std::string> FlagNames()
{
    std::ifstream in(std::string(TUMBLESHOT_SOURCE_DIR) + "/main.cpp");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const size_t from = all.find("Flags()");
    const size_t to = all.find("return flags;", from);
    std::set<std::string> names;
    if (from == std::string::npos || to == std::string::npos)
    {
        return names;
    }
    const std::string table = all.substr(from, to - from);
    const std::regex flag("\"(--?[a-z][a-z-]*)\"");
    for (auto it = std::sregex_iterator(table.begin(), table.end(), flag); it != std::sregex_iterator(); ++it)
    {
        names.insert((*it)[1]);
    }
    return names;
}

std::string Help()
{
    const CommandOutcome run = RunCommand(std::string(TUMBLESHOT_EXE) + " --help");
    EXPECT_EQ(run.status, 0);
    return run.output;
}
} // namespace

TEST(HelpTest, EveryFlagHasALineAndThereIsAnExample)
{
    const std::set<std::string> names = FlagNames();
    ASSERT_GE(names.size(), 15U); // the table was found
    const std::string help = Help();
    for (const std::string& name : names)
    {
        // A line of the option list starts with the flag (`-h, --help` shares one).
        const bool listed = help.find("\n  " + name + " ") != std::string::npos ||
                            help.find("\n  " + name + ",") != std::string::npos ||
                            help.find(", " + name + " ") != std::string::npos;
        EXPECT_TRUE(listed) << name << " has no line in --help";
    }
    EXPECT_NE(help.find("Example:"), std::string::npos);
    EXPECT_NE(help.find("tumbleshot --headless --data-dir"), std::string::npos);
}
