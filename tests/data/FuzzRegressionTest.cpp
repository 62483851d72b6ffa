// Replays every input kept under tests/data/fuzz/ (seeds and whatever the fuzzers found) through the
// checks the fuzz targets make.
#include "../../fuzz/FuzzChecks.h"
#include "../../fuzz/FuzzGameChecks.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// Runs the check on each file directly inside the target's folder. A check returns an empty string
// when it passes and a description when it fails, so the comparison prints that description next
// to the path.
void Replay(const char* target, const std::function<std::string(std::string_view)>& check)
{
    Debug::SetEcho(false);
    const std::filesystem::path folder = std::filesystem::path(TUMBLESHOT_TEST_DATA_DIR) / "fuzz" / target;
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        auto text = Storage::ReadFile(entry.path());
        ASSERT_TRUE(text.has_value()) << entry.path();
        EXPECT_EQ(check(*text), "") << entry.path();
        ++replayed;
    }
    // Without this, an empty folder would pass with nothing checked.
    EXPECT_GT(replayed, 0) << "no kept inputs in " << folder;
}
} // namespace

TEST(FuzzRegression, ProgressTexts)
{
    Replay("progress", FuzzChecks::Progress);
}
TEST(FuzzRegression, CipherTexts)
{
    Replay("cipher", FuzzChecks::Cipher);
}
TEST(FuzzRegression, CatalogueTexts)
{
    Replay("csv", FuzzChecks::Catalogue);
}
TEST(FuzzRegression, StageTexts)
{
    Replay("stage", FuzzChecks::Stage);
}
TEST(FuzzRegression, TemplatesAndScenes)
{
    // Replaces any resource root that an earlier test in the same process may have set.
    Resources::SetRoot({});
    Replay("template", FuzzGameChecks::Template);
}
TEST(FuzzRegression, AnimatorControllersAndClips)
{
    Resources::SetRoot({});
    Replay("animation", FuzzGameChecks::Animation);
}
TEST(FuzzRegression, SettingsTexts)
{
    Replay("settings", FuzzGameChecks::SettingsText);
}
TEST(FuzzRegression, AutomationScripts)
{
    Replay("script", FuzzGameChecks::Script);
}
TEST(FuzzRegression, StagesPlacedIntoARunningWorld)
{
    Resources::SetRoot({});
    Scene scene;
    std::string error;
    // The world is booted once, and the kept inputs are all placed into this one scene. The lambda
    // binds the scene because Replay hands over only the text.
    ASSERT_TRUE(FuzzGameChecks::BootWorld(scene, error)) << error;
    Replay("placement", [&](std::string_view text) { return FuzzGameChecks::Placement(scene, text); });
}
