// Every test gets a fresh data folder of its own, so no test reads or writes the player's real
// settings or progress, nor what an earlier test in the same process left there (a first start
// writes a progress file).

#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Settings.h"
#include "engine/Storage.h"
#include "engine/ui/UIEventSystem.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{
std::filesystem::path ProcessFolder()
{
    return std::filesystem::temp_directory_path() / ("tumbleshot-test-" + std::to_string(::getpid()));
}

class FreshDataFolder : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        std::filesystem::remove_all(ProcessFolder());
        std::filesystem::create_directories(ProcessFolder());
        Storage::SetDataDir(ProcessFolder());
        Settings::Reload();
        Debug::SetEcho(false);
        // Every test that routes a still pointer checks the kept hit against a fresh one.
        UIEventSystem::SetKeptHitCheck(
            [](Vector2 screen, Node* kept, Node* fresh)
            {
                ADD_FAILURE() << "the UI event system kept a stale hit at (" << screen.x << ", " << screen.y
                              << "): node " << static_cast<const void*>(kept) << " instead of "
                              << (fresh != nullptr ? fresh->Name() : "nothing");
            });
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(ProcessFolder(), ec);
    }
};

class FreshFolderPerTest : public ::testing::EmptyTestEventListener
{
  public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        const std::filesystem::path dir = ProcessFolder() / std::to_string(++m_iTest);
        std::filesystem::create_directories(dir);
        Storage::SetDataDir(dir);
        Settings::Reload();
    }

  private:
    int m_iTest = 0;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new FreshDataFolder);

[[maybe_unused]] const bool g_listener = []
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshFolderPerTest);
    return true;
}();
} // namespace
