/*
 * Settles where the data folder is, reads files up to a size limit and replaces files whole. A
 * write goes to a temporary file beside its target, is synced, and is then renamed over it, so a
 * killed write leaves at most a stray temporary file. Write failures are logged and kept in a list
 * guarded by a mutex; the data folder's own state has no lock. DataDirLock holds a lock on a file
 * in the folder, and taking it also clears the stray temporary files, which needs the lock because
 * another copy might still be writing them.
 */
#include "engine/Storage.h"

#include "engine/Debug.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
fs::path g_dataDir;
bool g_dataDirChosen = false; // set by --data-dir: only its last level may be made
// Spares MakeFolder only while the folder is still there: EnsureDataDir checks the disk each time,
// so a folder deleted during play is made again.
bool g_dataDirReady = false;
std::string g_dataDirError; // why the data folder could not be made, for the writes that then fail

constexpr const char* kTempMark = ".tmp-";

// Saves may be written off the main thread: the list of failures is shared.
std::mutex g_failuresLock;
// Does not lock by itself: callers hold g_failuresLock while they use the reference.
std::vector<std::string>& Failures()
{
    static std::vector<std::string> failures;
    return failures;
}

// Must not be called with g_failuresLock held, since NoteWriteFailure takes it and the mutex is
// not recursive.
void Fail(const std::string& message)
{
    Debug::LogError(message);
    Storage::NoteWriteFailure(message);
}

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
        // write may take only part of the data: if 4096 of 10000 bytes went out, the next round
        // starts at the remaining 5904.
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename is an entry in the folder, so the folder needs its own sync to make it last through a
// power cut. Errors are ignored because the new file is already in place.
void SyncFolder(const fs::path& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

bool IsFolder(const char* path)
{
    struct stat st
    {
    };
    // stat follows links, so a link to a folder counts as a folder.
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir with the player's permissions only; `parents` also makes the missing folders above.
bool MakeFolder(const fs::path& dir, bool parents, std::string& error)
{
    if (IsFolder(dir.c_str()))
    {
        return true;
    }
    const fs::path parent = dir.parent_path();
    // The root is its own parent, so comparing parent with dir ends the climb there. With only
    // /home/a present, /home/a/.local/share is made from the top down: .local first, then share.
    if (!parent.empty() && parent != dir && !IsFolder(parent.c_str()))
    {
        if (!parents)
        {
            error = "cannot create folder " + dir.string() + ": the folder " + parent.string() +
                    " does not exist";
            return false;
        }
        if (!MakeFolder(parent, true, error))
        {
            return false;
        }
    }
    // EEXIST is let through because another process may have made the folder since the check; the
    // test below tells a folder from a file of that name.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    {
        error = "cannot create folder " + dir.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!IsFolder(dir.c_str()))
    {
        error = "cannot create folder " + dir.string() + ": a file of that name is in the way";
        return false;
    }
    return true;
}

std::string TempPrefix(const fs::path& file)
{
    // For save.json this is "save.json.tmp-"; mkostemp then puts six characters after it, a length
    // the cleanup functions count on.
    return file.filename().string() + kTempMark;
}
} // namespace

namespace Storage
{
fs::path DefaultDataDir(std::string* why)
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over as if unset, and HOME is tried next.
    if (xdg != nullptr && xdg[0] == '/')
    {
        return fs::path(xdg) / "tumbleshot";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/' && IsFolder(home))
    {
        return fs::path(home) / ".local" / "share" / "tumbleshot";
    }
    // Never the working folder: progress would end up wherever the game happened to be started.
    if (why != nullptr)
    {
        *why = home == nullptr  ? "HOME is not set"
               : home[0] != '/' ? "HOME (" + Printable(home) + ") is not an absolute path"
                                : "HOME (" + Printable(home) + ") is not a folder";
        *why += " and XDG_DATA_HOME names no absolute folder; the progress would go to "
                "$XDG_DATA_HOME/tumbleshot or $HOME/.local/share/tumbleshot";
    }
    return {};
}

bool EnsureDataDir(std::string& error)
{
    // With no folder found the path stays empty, so the environment is looked at again on the next
    // call.
    if (g_dataDir.empty())
    {
        g_dataDirChosen = false;
        g_dataDir = DefaultDataDir(&g_dataDirError);
        if (g_dataDir.empty())
        {
            error = "no data folder: " + g_dataDirError;
            return false;
        }
    }
    if (g_dataDirReady && IsFolder(g_dataDir.c_str()))
    {
        return true;
    }
    g_dataDirError.clear();
    // A folder set through SetDataDir gets only its last level made, so a mistyped path fails
    // instead of growing a new tree. The default path may have all its levels made.
    g_dataDirReady = MakeFolder(g_dataDir, !g_dataDirChosen, g_dataDirError);
    error = g_dataDirError;
    return g_dataDirReady;
}

const fs::path& DataDir()
{
    std::string error;
    EnsureDataDir(error); // a failure is told by the write that needs the folder
    // After a failure this may be empty or name a folder that does not exist; EnsureDataDir is the
    // call that tells.
    return g_dataDir;
}

void SetDataDir(const fs::path& dir)
{
    g_dataDir = dir.empty() ? fs::path() : fs::absolute(dir).lexically_normal();
    // A trailing slash survives normalizing: /tmp/data/ has no file name, and its parent path is
    // /tmp/data. WriteFileAtomic compares a file's folder with this path, and the two forms would
    // not be equal.
    if (!g_dataDir.empty() && !g_dataDir.has_filename())
    {
        g_dataDir = g_dataDir.parent_path();
    }
    g_dataDirChosen = !dir.empty();
    g_dataDirReady = false;
    g_dataDirError.clear();
}

std::optional<std::string> ReadFile(const fs::path& path)
{
    std::string error;
    return ReadFile(path, kMaxFileBytes, error);
}

std::optional<std::string> ReadFile(const fs::path& path, std::size_t maxBytes, std::string& error)
{
    // Non-blocking open: a FIFO planted in the file's place must not hang the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat st
    {
    };
    // Checked on the open descriptor, so it is this very file that gets read even if the name is
    // replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        error = "is not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    // The limit is inclusive: a file of exactly maxBytes is read.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
    {
        error = "is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                " it may have";
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    // The size is only a hint for the reservation; the loop reads until the end of the file,
    // whatever its length by then.
    out.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;)
    {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n < 0)
        {
            error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
        {
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > maxBytes) // grew while being read
        {
            error = "is more than the " + std::to_string(maxBytes) + " bytes it may have";
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return out;
}

std::vector<std::string> WriteFailures()
{
    std::lock_guard<std::mutex> hold(g_failuresLock);
    // The copy is made while the lock is held, so the caller can walk it freely as others add
    // failures.
    return Failures();
}

void NoteWriteFailure(std::string message)
{
    std::lock_guard<std::mutex> hold(g_failuresLock);
    // Bounded: a game that cannot write for hours must not grow without end.
    if (Failures().size() < 100)
    {
        Failures().push_back(std::move(message));
    }
}

void ClearWriteFailures()
{
    std::lock_guard<std::mutex> hold(g_failuresLock);
    Failures().clear();
}

bool IsTempFor(const fs::path& file, const fs::path& candidate)
{
    // Paths are compared as written, not resolved, so both must spell the folder the same way. For
    // a.json, a.json.tmp and a.json.tmp-Ab12Cd match, but a.json.tmp-Ab12 does not.
    if (candidate.parent_path() != file.parent_path())
    {
        return false;
    }
    const std::string name = candidate.filename().string();
    const std::string prefix = TempPrefix(file);
    return name == file.filename().string() + ".tmp" ||
           (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0);
}

void RemoveStaleTemps(const fs::path& file)
{
    std::error_code ec;
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (const auto& entry : fs::directory_iterator(folder, ec))
    {
        // For a bare file name the entries come as ./name, whose parent "." would not equal the
        // empty parent of file, so only the name is compared.
        fs::path candidate = file.has_parent_path() ? entry.path() : entry.path().filename();
        if (IsTempFor(file, candidate) && !entry.is_directory(ec))
        {
            fs::remove(entry.path(), ec); // a link is removed itself, never what it points at
        }
    }
}

// Matches temporary files of every target in the folder, so it must run only when nobody is
// writing there; DataDirLock::Take calls it once it has the lock.
void RemoveStaleTempsIn(const fs::path& folder)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
    {
        const std::string name = entry.path().filename().string();
        const size_t mark = name.rfind(kTempMark);
        // 5 is the length of the mark and 6 that of the part mkostemp fills in. The last mark
        // counts, as the file's own name may contain one too.
        const bool unique = mark != std::string::npos && mark > 0 && name.size() == mark + 5 + 6;
        const bool legacy = name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
        if ((unique || legacy) && !entry.is_directory(ec))
        {
            fs::remove(entry.path(), ec);
        }
    }
}

bool WriteFileAtomic(const fs::path& path, std::string_view contents)
{
    // The temporary file has to be in the target's folder: rename cannot cross file systems.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // mkstemp: a unique name, created exclusively (O_EXCL never follows a planted link), mode 0600.
    std::string tmp = (folder / (TempPrefix(path) + "XXXXXX")).string();
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
    {
        // Taken before IsFolder, whose stat call can overwrite errno.
        std::string why = std::strerror(errno);
        if (!IsFolder(folder.c_str()))
        {
            // The folder's own failure is the real cause, not what the file's open says about it.
            why = !g_dataDirError.empty() && folder == g_dataDir
                      ? g_dataDirError
                      : "the folder " + folder.string() + " does not exist";
        }
        Fail("cannot write " + path.string() + ": " + why);
        return false;
    }
    // Synced before the rename; otherwise a crash could leave the final name on a file whose
    // contents never reached the disk.
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    int savedErrno = errno;
    // close comes first in the condition so that the descriptor is released even when the write
    // failed.
    ok = (::close(fd) == 0) && ok;
    std::error_code ec;
    if (!ok)
    {
        Fail("cannot write " + tmp + ": " + std::strerror(savedErrno));
        fs::remove(tmp, ec);
        return false;
    }
    // The name switches in one step: a reader finds either the whole old file or the whole new
    // one.
    if (::rename(tmp.c_str(), path.c_str()) != 0)
    {
        Fail("cannot replace " + path.string() + ": " + std::strerror(errno));
        fs::remove(tmp, ec);
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<fs::path> MoveAside(const fs::path& path, const std::string& suffix, std::string& error)
{
    // link() refuses to replace an existing name, so two damaged files in one second both stay.
    for (int n = 1; n < 1000; ++n)
    {
        fs::path aside = path;
        // With the suffix .damaged-17, settings.json goes to settings.json.damaged-17, then to
        // settings.json.damaged-17-2 if that name is taken.
        aside += suffix + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (::link(path.c_str(), aside.c_str()) == 0)
        {
            // Both names lead to the same file until this succeeds, so its contents are never
            // without a name. On failure the new name is taken back and the file stays where it
            // was.
            if (::unlink(path.c_str()) != 0)
            {
                error = std::strerror(errno);
                ::unlink(aside.c_str());
                return std::nullopt;
            }
            return aside;
        }
        if (errno == EEXIST)
        {
            continue;
        }
        if (errno != EPERM && errno != EXDEV && errno != ENOTSUP)
        {
            error = std::strerror(errno);
            return std::nullopt;
        }
        // A file system without hard links: check, then rename (without the guarantee).
        std::error_code ec;
        // symlink_status does not follow links, so a link pointing nowhere also counts as a taken
        // name.
        if (fs::exists(fs::symlink_status(aside, ec)))
        {
            continue;
        }
        fs::rename(path, aside, ec);
        if (ec)
        {
            error = ec.message();
            return std::nullopt;
        }
        return aside;
    }
    error = "too many files already moved aside";
    return std::nullopt;
}

std::string Printable(std::string_view text, std::size_t maxBytes)
{
    std::string out;
    const auto hex = [&out](unsigned char c)
    {
        static const char digits[] = "0123456789abcdef";
        out += "\\x";
        out += digits[c >> 4];
        out += digits[c & 15];
    };
    size_t i = 0;
    while (i < text.size())
    {
        // Checked before each piece, so the result can pass maxBytes by up to 3 bytes, plus the
        // dots.
        if (out.size() >= maxBytes)
        {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f || c == '\\')
        {
            // Doubled so that a backslash in the text cannot be mistaken for the start of an
            // escape made here.
            if (c == '\\')
            {
                out += "\\\\";
            }
            else
            {
                hex(c);
            }
            ++i;
            continue;
        }
        if (c < 0x80)
        {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A whole, shortest-form UTF-8 sequence passes; anything else is shown byte by byte.
        const size_t len = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
        bool whole = len != 0 && i + len <= text.size();
        for (size_t k = 1; whole && k < len; ++k)
        {
            // Each following byte must have the form 10xxxxxx.
            whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        }
        if (whole && len == 3)
        {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            // After 0xe0 a second byte below 0xa0 is an overlong form; after 0xed one from 0xa0 up
            // is a surrogate, as ed a0 80 would be U+D800.
            whole = !(c == 0xe0 && c1 < 0xa0) && !(c == 0xed && c1 >= 0xa0);
        }
        if (whole && len == 4)
        {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            // After 0xf0 a second byte below 0x90 is overlong; after 0xf4 one from 0x90 up lies
            // beyond U+10FFFF.
            whole = !(c == 0xf0 && c1 < 0x90) && !(c == 0xf4 && c1 >= 0x90);
        }
        if (!whole)
        {
            hex(c);
            // Steps over one byte only, so what follows is judged anew: 0xc3 followed by A gives
            // \xc3A.
            ++i;
            continue;
        }
        out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

DataDirLock::~DataDirLock()
{
    Release();
}

void DataDirLock::Release()
{
    if (m_fd >= 0)
    {
        ::close(m_fd); // closing drops the lock
        m_fd = -1;
    }
}

DataDirLock::Result DataDirLock::Take(const fs::path& folder, std::string& error)
{
    // flock belongs to the open file, so a second open in this same process would be refused by
    // the lock already held. If taking the new one fails, the earlier lock is gone as well.
    Release();
    const fs::path path = folder / kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    // Does not wait for the holder. The lock, not the file's presence, marks the folder as in use:
    // the system drops it when a process dies, so a leftover file blocks nobody.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
        {
            error = "another copy of the game is using " + folder.string();
            return Result::Busy;
        }
        error = "cannot lock " + path.string() + ": " + std::strerror(err);
        return Result::Failed;
    }
    m_fd = fd;
    RemoveStaleTempsIn(folder);
    return Result::Taken;
}
} // namespace Storage
