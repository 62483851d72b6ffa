// Every test process gets a fresh data folder of its own, so no test reads or writes the
// player's real settings or progress.

#include "engine/Debug.h"
#include "engine/Settings.h"
#include "engine/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace
{
class FreshDataFolder : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() / ("tumbleshot-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        Storage::SetDataDir(m_dir);
        Settings::Reload();
        Debug::SetEcho(false);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::filesystem::path m_dir;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new FreshDataFolder);
} // namespace
