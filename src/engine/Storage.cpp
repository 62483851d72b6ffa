#include "engine/Storage.h"

#include "engine/Debug.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
fs::path g_dataDir;

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty())
    {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void SyncFolder(const fs::path& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

namespace Storage
{
fs::path DefaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/')
    {
        return fs::path(xdg) / "tumbleshot";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
    {
        return fs::path(home) / ".local" / "share" / "tumbleshot";
    }
    // No usable home: stay beside the working folder rather than writing at the root.
    return fs::current_path() / "tumbleshot-data";
}

const fs::path& DataDir()
{
    if (g_dataDir.empty())
    {
        g_dataDir = DefaultDataDir();
    }
    std::error_code ec;
    fs::create_directories(g_dataDir, ec);
    return g_dataDir;
}

void SetDataDir(const fs::path& dir)
{
    g_dataDir = dir.empty() ? fs::path() : fs::absolute(dir);
}

std::optional<std::string> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
    {
        return std::nullopt;
    }
    return ss.str();
}

fs::path TempPathFor(const fs::path& path)
{
    fs::path tmp = path;
    tmp += ".tmp";
    return tmp;
}

bool WriteFileAtomic(const fs::path& path, std::string_view contents)
{
    std::error_code ec;
    if (path.has_parent_path())
    {
        fs::create_directories(path.parent_path(), ec);
    }
    const fs::path tmp = TempPathFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        Debug::LogError("cannot write " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok)
    {
        Debug::LogError("cannot write " + tmp.string() + ": " + std::strerror(savedErrno));
        fs::remove(tmp, ec);
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0)
    {
        Debug::LogError("cannot replace " + path.string() + ": " + std::strerror(errno));
        fs::remove(tmp, ec);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}
} // namespace Storage
