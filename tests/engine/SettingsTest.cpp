// Settings and the data folder.

#include "engine/Settings.h"

#include "engine/Debug.h"
#include "engine/Storage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Runs Settings against real files in a throwaway folder for each fixture test. Settings and
// Storage keep their state between tests, so the fixture points Storage at the new folder, makes
// Settings reload, and puts the old folder back afterwards. The tests store values through
// Settings or place raw text, then read back what survived. The last test does without the fixture
// and checks only how the default data folder follows from the environment.
class SettingsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Debug::SetEcho(false);
        Debug::ClearCapture();
        // Process id and test name together keep test processes running at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("ts-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        previous = Storage::DataDir();
        Storage::SetDataDir(dir);
        Settings::Reload();
    }
    void TearDown() override
    {
        Settings::Reload();
        Storage::SetDataDir(previous);
        fs::remove_all(dir);
    }
    fs::path dir;
    fs::path previous;
};

TEST_F(SettingsTest, ValuesSurviveAReloadAndStaleTempFilesAreIgnored)
{
    Settings::SetInt("SoundData", 1);
    Settings::SetFloat("Volume", 0.25f);
    Settings::SetString("PetKey", "DevilMad");
    std::ofstream(dir / "settings.json.tmp-x1Y2z3") << "{\"SoundData\": 0"; // a killed write
    Settings::Reload();
    // The three possible outcomes differ: 1 is the saved value, 0 would come from the temp file, 7
    // would mean the key was lost.
    EXPECT_EQ(Settings::GetInt("SoundData", 7), 1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Settings::GetString("PetKey"), "DevilMad");
    EXPECT_EQ(Settings::GetInt("Missing", 7), 7);
    EXPECT_EQ(Settings::GetInt("PetKey", 3), 3); // wrong kind reads as the fallback
    Settings::DeleteKey("SoundData");
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("SoundData"));
}

TEST_F(SettingsTest, DamagedFileIsMovedAsideWithOneLine)
{
    std::ofstream(Settings::FilePath()) << "{ not json";
    // The file was damaged after SetUp's Reload, yet this read must notice it: Reload leaves the
    // reading to the next access.
    EXPECT_EQ(Settings::GetInt("SoundData", 5), 5);
    EXPECT_TRUE(Debug::HasLineContaining("using defaults"));
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
    {
        aside += e.path().filename().string().rfind("settings.json.damaged-", 0) == 0;
    }
    EXPECT_EQ(aside, 1);
    Settings::SetInt("SoundData", 1);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("SoundData"), 1);
}

TEST_F(SettingsTest, TwoDamagedFilesWithinOneSecondAreBothKept)
{
    for (const char* damage : {"{ first", "{ second"})
    {
        std::ofstream(Settings::FilePath()) << damage;
        Settings::Reload();
        // This read makes Settings load the file and move it aside; without it the second round
        // would overwrite the first damage.
        EXPECT_EQ(Settings::GetInt("SoundData", 5), 5);
    }
    std::vector<std::string> kept;
    for (auto& e : fs::directory_iterator(dir))
    {
        if (e.path().filename().string().rfind("settings.json.damaged-", 0) == 0)
        {
            std::ifstream in(e.path());
            kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    // A directory is listed in no fixed order, so the texts are sorted before comparing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"{ first", "{ second"}));
}

TEST_F(SettingsTest, ANumberNoFloatCanHoldReadsAsTheFallback)
{
    std::string error;
    // Both 1e300 and -1e39 are valid JSON but lie beyond a float's limit of about 3.4e38, so the
    // text is accepted and only the reads fall back.
    ASSERT_TRUE(Settings::ReadFromText(R"({"Volume": 1e300, "Small": -1e39, "Fine": 0.5})", error)) << error;
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume", 0.75f), 0.75f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Small", 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Fine"), 0.5f);
    EXPECT_FALSE(Settings::ReadFromText("[1]", error));
    EXPECT_EQ(error, "not an object");
    EXPECT_FLOAT_EQ(Settings::GetFloat("Fine"), 0.5f) << "a refused text changes nothing";
}

TEST(DataDir, FollowsXdgRulesForEmptyAndRelativeValues)
{
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards oldXdg is only
    // compared with null.
    std::string saved = oldXdg != nullptr ? oldXdg : "";
    struct Case
    {
        const char* xdg;
        fs::path expected;
    };
    const fs::path home = std::getenv("HOME");
    const Case cases[] = {
        {"/tmp/xdg", "/tmp/xdg/tumbleshot"},
        {"", home / ".local/share/tumbleshot"},
        {"relative/dir", home / ".local/share/tumbleshot"},
    };
    for (const Case& c : cases)
    {
        ::setenv("XDG_DATA_HOME", c.xdg, 1);
        // The variable changes on each pass, so the folder must be worked out anew on every call.
        EXPECT_EQ(Storage::DefaultDataDir(), c.expected) << c.xdg;
    }
    if (oldXdg != nullptr)
    {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    }
    else
    {
        ::unsetenv("XDG_DATA_HOME");
    }
}
} // namespace
