// The data folder and its files: temporary files that cannot be turned against the player, the
// folder's permissions and its real errors, size caps on reading, files moved aside, shown bytes,
// and one running game per folder.

#include "engine/Storage.h"

#include "data/TempFolder.h"
#include "engine/Debug.h"
#include "engine/Settings.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned Mode(const fs::path& path)
{
    struct stat st
    {
    };
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

// Sets an environment variable for one scope and puts the old value back.
class EnvVar
{
  public:
    EnvVar(const char* name, const char* value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        m_old = m_had ? old : "";
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvVar() { m_had ? ::setenv(m_name, m_old.c_str(), 1) : ::unsetenv(m_name); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

class StorageTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Debug::SetEcho(false);
        Debug::ClearCapture();
        m_previous = Storage::DataDir();
    }
    void TearDown() override
    {
        Storage::SetDataDir(m_previous);
        Settings::Reload();
    }
    TempFolder m_folder;
    fs::path m_previous;
};

TEST_F(StorageTest, ALinkPlantedAtATemporaryNameIsNeverWrittenThrough)
{
    const fs::path data = m_folder.Path() / "data";
    fs::create_directory(data);
    const fs::path victim = m_folder.Path() / "victim";
    std::ofstream(victim) << "the player's other file";
    // The fixed name older builds wrote through, and what a guess at the new names would look like.
    fs::create_symlink(victim, data / "settings.json.tmp");
    fs::create_symlink(victim, data / "settings.json.tmp-AAAAAA");

    Storage::SetDataDir(data);
    Settings::Reload();
    Settings::SetInt("SoundData", 1);
    EXPECT_EQ(Read(victim), "the player's other file");
    EXPECT_NE(Read(data / "settings.json").find("SoundData"), std::string::npos);
    EXPECT_EQ(Mode(data / "settings.json"), 0600u);
    EXPECT_TRUE(fs::is_symlink(data / "settings.json.tmp")) << "nothing was written in its place";

    // The first instance to take the folder clears what killed writes left, links themselves only.
    Storage::DataDirLock lock;
    std::string error;
    ASSERT_EQ(lock.Take(data, error), Storage::DataDirLock::Result::Taken) << error;
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "settings.json.tmp")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "settings.json.tmp-AAAAAA")));
    EXPECT_EQ(Read(victim), "the player's other file");
    EXPECT_TRUE(fs::exists(data / "settings.json"));
}

TEST_F(StorageTest, TheDataFolderIsMadeForThePlayerOnlyAndAChosenOneOnlyOneLevelDeep)
{
    Storage::SetDataDir(m_folder.Path() / "fresh");
    std::string error;
    ASSERT_TRUE(Storage::EnsureDataDir(error)) << error;
    EXPECT_EQ(Mode(m_folder.Path() / "fresh"), 0700u);

    // A slip in --data-dir must not grow a tree of folders somewhere unexpected.
    Storage::SetDataDir(m_folder.Path() / "no" / "such" / "tree");
    EXPECT_FALSE(Storage::EnsureDataDir(error));
    EXPECT_NE(error.find("no/such does not exist"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(m_folder.Path() / "no"));

    // The default folder follows XDG, which makes the missing folders above it (for the player only).
    EnvVar xdg("XDG_DATA_HOME", (m_folder.Path() / "xdg" / "share").c_str());
    Storage::SetDataDir({});
    ASSERT_TRUE(Storage::EnsureDataDir(error)) << error;
    EXPECT_EQ(Storage::DataDir(), m_folder.Path() / "xdg" / "share" / "tumbleshot");
    EXPECT_EQ(Mode(m_folder.Path() / "xdg"), 0700u);
    EXPECT_EQ(Mode(Storage::DataDir()), 0700u);
}

TEST_F(StorageTest, AFolderThatCannotBeMadeIsToldByItsRealCause)
{
    // A file where a folder should be (as root, a read-only folder would not stop us).
    std::ofstream(m_folder.Path() / "plainfile") << "x";
    EnvVar xdg("XDG_DATA_HOME", (m_folder.Path() / "plainfile").c_str());
    Storage::SetDataDir({});
    std::string error;
    EXPECT_FALSE(Storage::EnsureDataDir(error));
    EXPECT_NE(error.find("plainfile: a file of that name is in the way"), std::string::npos) << error;

    EXPECT_FALSE(Storage::WriteFileAtomic(Storage::DataDir() / "settings.json", "{}"));
    ASSERT_EQ(Debug::Captured().size(), 1u);
    EXPECT_NE(Debug::Captured()[0].find("cannot create folder"), std::string::npos) << Debug::Captured()[0];
    EXPECT_NE(Debug::Captured()[0].find("in the way"), std::string::npos) << Debug::Captured()[0];
    EXPECT_EQ(Debug::Captured()[0].find("No such file"), std::string::npos) << Debug::Captured()[0];
}

TEST_F(StorageTest, WithoutAUsableHomeThereIsNoDefaultFolderAndNeverTheWorkingOne)
{
    EnvVar xdg("XDG_DATA_HOME", "relative/data");
    struct Case
    {
        const char* home;
        const char* reason;
    };
    const Case cases[] = {
        {nullptr, "HOME is not set"},
        {"", "is not an absolute path"},
        {"somewhere/relative", "is not an absolute path"},
        {"/no/such/home/folder", "is not a folder"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.home != nullptr ? c.home : "(unset)");
        EnvVar home("HOME", c.home);
        std::string why;
        EXPECT_EQ(Storage::DefaultDataDir(&why), fs::path());
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_NE(why.find("$HOME/.local/share/tumbleshot"), std::string::npos) << why;

        Storage::SetDataDir({});
        std::string error;
        EXPECT_FALSE(Storage::EnsureDataDir(error));
        EXPECT_FALSE(fs::exists(fs::current_path() / "tumbleshot-data"));
    }
}

TEST_F(StorageTest, ReadingRefusesAFileTooBigOrNotAFileWithoutReadingIt)
{
    const fs::path huge = m_folder.Path() / "huge";
    {
        std::ofstream(huge) << "";
    }
    fs::resize_file(huge, 100u << 20); // sparse: costs nothing on disk
    std::string error;
    EXPECT_FALSE(Storage::ReadFile(huge, 1u << 20, error).has_value());
    EXPECT_NE(error.find("104857600 bytes, more than the 1048576"), std::string::npos) << error;

    // A FIFO in a file's place would block a plain read for ever.
    const fs::path fifo = m_folder.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(Storage::ReadFile(fifo, 1u << 20, error).has_value());
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(Storage::ReadFile(m_folder.Path()).has_value());

    std::ofstream(m_folder.Path() / "small") << "12345";
    EXPECT_EQ(Storage::ReadFile(m_folder.Path() / "small", 5, error), "12345");
    EXPECT_FALSE(Storage::ReadFile(m_folder.Path() / "small", 4, error).has_value());
}

TEST_F(StorageTest, FilesMovedAsideTwiceUnderOneNameBothStay)
{
    const fs::path file = m_folder.Path() / "settings.json";
    std::string error;
    std::ofstream(file) << "first damage";
    auto first = Storage::MoveAside(file, ".damaged-1700000000", error);
    std::ofstream(file) << "second damage";
    auto second = Storage::MoveAside(file, ".damaged-1700000000", error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_NE(*first, *second);
    EXPECT_EQ(Read(*first), "first damage");
    EXPECT_EQ(Read(*second), "second damage");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(Storage::MoveAside(file, ".x", error).has_value()) << "nothing left to move";
}

// Two writers on one file (two games, or a game and a tool) once shared one temporary name, and one
// of them failed nearly every time. Each write now has its own temporary file: all of them succeed.
TEST_F(StorageTest, TwoProcessesWritingOneFileAtOnceBothSucceed)
{
    const fs::path file = m_folder.Path() / "PlayerData.json";
    constexpr int kWrites = 300;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w)
    {
        writers[w] = ::fork();
        if (writers[w] == 0)
        {
            int failed = 0;
            for (int i = 0; i < kWrites; ++i)
            {
                failed +=
                    Storage::WriteFileAtomic(file, std::string(4096, static_cast<char>('a' + w))) ? 0 : 1;
            }
            ::_exit(failed == 0 ? 0 : 1);
        }
    }
    for (pid_t writer : writers)
    {
        int status = 0;
        ::waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    const std::string last = Read(file);
    EXPECT_TRUE(last == std::string(4096, 'a') || last == std::string(4096, 'b'))
        << "the file is one whole write";
    for (const auto& entry : fs::directory_iterator(m_folder.Path()))
    {
        EXPECT_EQ(entry.path(), file) << "left behind";
    }
}

TEST(StoragePrintable, ControlAndBrokenBytesAreEscapedAndLongTextsCut)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"wait 3", "wait 3"},
        {std::string("wa\0it", 5), "wa\\x00it"},
        {"\x1b[2Jclear", "\\x1b[2Jclear"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xe0\xb8\x81", "caf\xc3\xa9 \xe0\xb8\x81"}, // whole UTF-8 passes
        {"\xff\xc3", "\\xff\\xc3"},                               // broken UTF-8 does not
        {"\xc0\xaf", "\\xc0\\xaf"},                               // nor an overlong form
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                      // nor a surrogate
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Storage::Printable(c.in), c.out);
    }
    EXPECT_EQ(Storage::Printable(std::string(500, 'a'), 10), std::string(10, 'a') + "...");
}

TEST_F(StorageTest, OneRunningGamePerDataFolder)
{
    Storage::DataDirLock lock;
    std::string error;
    ASSERT_EQ(lock.Take(m_folder.Path(), error), Storage::DataDirLock::Result::Taken) << error;
    EXPECT_EQ(Mode(m_folder.Path() / Storage::DataDirLock::kFileName), 0600u);

    // Another process on the same folder: busy while the lock is held, free once it is let go.
    auto other = [&]
    {
        pid_t child = ::fork();
        if (child == 0)
        {
            Storage::DataDirLock second;
            std::string why;
            ::_exit(static_cast<int>(second.Take(m_folder.Path(), why)));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? static_cast<Storage::DataDirLock::Result>(WEXITSTATUS(status))
                                 : Storage::DataDirLock::Result::Failed;
    };
    EXPECT_EQ(other(), Storage::DataDirLock::Result::Busy);
    lock.Release();
    EXPECT_EQ(other(), Storage::DataDirLock::Result::Taken);

    // A link planted at the lock file is not followed.
    TempFolder elsewhere;
    fs::create_symlink(m_folder.Path() / "victim", elsewhere.Path() / Storage::DataDirLock::kFileName);
    EXPECT_EQ(lock.Take(elsewhere.Path(), error), Storage::DataDirLock::Result::Failed);
    EXPECT_FALSE(fs::exists(m_folder.Path() / "victim"));
}
} // namespace
