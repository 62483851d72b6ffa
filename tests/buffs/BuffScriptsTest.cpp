// The kept scripts that win a stage with a missile (content/Data/BuffScripts): each clears its stage
// with three stars, and the same shots without the item do not, so the missile is what wins it.
// Also buying through the shop from a script.

#include "app/AutomationRunner.h"
#include "data/PlayerSaveStore.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace
{
// One case: the stage to play, the script file to load, and the item name expected in the run's
// log when the script spends it.
struct BuffScript
{
    int theme, stage;
    const char* file;
    const char* item;
};

// A script that does not parse fails the test but does not stop it: the run goes on with an empty
// command list, so a report is still returned for the caller to read.
nlohmann::json Play(int theme, int stage, const std::string& text)
{
    std::string error;
    auto commands = AutomationScript::Parse(text, error);
    EXPECT_TRUE(commands.has_value()) << error;
    AutomationOptions options;
    options.theme = theme;
    options.stage = stage;
    options.script = commands.value_or(std::vector<ScriptCommand>{});
    nlohmann::json report = AutomationRunner::Run(options, error);
    EXPECT_TRUE(error.empty()) << error;
    return report;
}

// Matches whole lines only, so the text must equal the log entry exactly.
bool Logged(const nlohmann::json& report, const std::string& line)
{
    for (const auto& l : report["log"])
    {
        if (l.get<std::string>() == line)
        {
            return true;
        }
    }
    return false;
}

// The script without its item, its wait for the banner and the taps that split a ball.
std::string WithoutTheItem(const std::string& text)
{
    std::istringstream in(text);
    std::string out;
    // Each flag covers a different stretch. This one lasts from an item line to the next wait,
    // even with other lines between, and drops that one wait.
    bool afterItem = false;
    // Set by a kept shoot line and cleared by the next kept line of another kind. Dropped lines
    // leave it as it is, so in "shoot, wait, touch, wait, shoot" both waits and the touch go and
    // the two shots remain.
    bool afterShot = false;
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind("item ", 0) == 0)
        {
            afterItem = true;
            continue;
        }
        if (afterItem && line.rfind("wait ", 0) == 0)
        {
            afterItem = false;
            continue;
        }
        if (line.rfind("touch ", 0) == 0 || (afterShot && line.rfind("wait ", 0) == 0))
        {
            continue;
        }
        afterShot = line.rfind("shoot ", 0) == 0;
        out += line + "\n";
    }
    return out;
}

TEST(BuffScripts, EachMissileScriptWinsItsStageWithThreeStarsAndWithoutTheItemItDoesNot)
{
    Resources::SetRoot({});
    for (const BuffScript& s : {BuffScript{0, 2, "StageData0-2-Multiplemissiles", "Multiplemissiles"},
                                BuffScript{0, 23, "StageData0-23-HomingMissile", "HomingMissile"}})
    {
        SCOPED_TRACE(s.file);
        auto text = Resources::LoadText(std::string("Data/BuffScripts/") + s.file);
        ASSERT_TRUE(text.has_value());
        const nlohmann::json won = Play(s.theme, s.stage, *text);
        EXPECT_EQ(won["result"], "cleared");
        EXPECT_EQ(won["stars"], 3);
        EXPECT_TRUE(Logged(won, std::string("automation: item ") + s.item + " spent"));

        const std::string plain = WithoutTheItem(*text);
        // If an item line survived, the second run would not be a run without the item and would
        // prove nothing.
        ASSERT_EQ(plain.find("item"), std::string::npos);
        const nlohmann::json alone = Play(s.theme, s.stage, plain);
        // Clearing with fewer than three stars is allowed here; just the full result needs the
        // missile.
        EXPECT_FALSE(alone["result"] == "cleared" && alone["stars"] == 3) << plain;
    }
}

TEST(BuffScripts, BuyPacksThroughTheShopAndATooDearOneIsRefusedAndLeftBehind)
{
    Resources::SetRoot({});
    {
        PlayerSaveStore store;
        store.OnLoadPlayerData(2, 0);
        // Enough for the first pack and not for both: the report shows 20 left after it, so that
        // pack takes 100 and the second is refused.
        store.SaveData().SetPlayerGold(120);
        ASSERT_TRUE(store.OnFileSave());
    }
    const nlohmann::json report =
        Play(0, 0, "buy Orbit_trajectory x20\nbuy HomingMissile x10\nshoot 33 1.00\n");
    EXPECT_TRUE(Logged(report, "automation: buy Orbit_trajectory x20 bought"));
    EXPECT_TRUE(Logged(report, "automation: buy HomingMissile x10 not bought"));
    EXPECT_EQ(report["gold"], 20);
    EXPECT_EQ(report["result"], "cleared") << "the script went on after the refused purchase";

    std::string error;
    // These must be refused while parsing, before a stage is played: the item, the pack size or
    // the missing size makes the line invalid.
    for (const char* bad : {"buy Shield x10\n", "buy Protractor x30\n", "buy Protractor\n"})
    {
        EXPECT_FALSE(AutomationScript::Parse(bad, error).has_value()) << bad;
    }
}
} // namespace
