#pragma once
// Files in the per-user data folder, written so that a crash never leaves a torn file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Storage
{
// The largest file ReadFile takes when no other limit is given; anything bigger is not ours.
inline constexpr std::size_t kMaxFileBytes = 16u << 20;

// The XDG per-user data folder: $XDG_DATA_HOME/tumbleshot, else ~/.local/share/tumbleshot.
// An empty or relative XDG_DATA_HOME is ignored, as the XDG rules say. Empty, with the reason in
// `why`, when neither XDG_DATA_HOME nor HOME names a usable folder: the game then needs --data-dir.
std::filesystem::path DefaultDataDir(std::string* why = nullptr);

// The folder in use: the one set by --data-dir (SetDataDir), else DefaultDataDir(); empty when there
// is none. Created on demand with the player's permissions only (see EnsureDataDir).
const std::filesystem::path& DataDir();
void SetDataDir(const std::filesystem::path& dir);
// Creates the data folder if missing (mode 0700; the folders above it only if it is the default one).
// False with the real cause in `error` (a read-only parent, no usable home).
bool EnsureDataDir(std::string& error);

std::optional<std::string> ReadFile(const std::filesystem::path& path);
// Reads a regular file of at most maxBytes; nullopt with the reason ("is 104857600 bytes, more than
// the 1048576 it may have") in `error`. A FIFO or device in the file's place is refused, not read.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                    std::string& error);

// Writes a temporary file beside `path` under a unique name (created exclusively, never through a
// link), flushes it to disk, renames it over `path` and syncs the folder. The folder must exist.
// Returns false (and logs why) if any step fails; the old file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents);

// Every write that failed since the start (one line each, as logged), so a run that must not end
// quietly after a lost save can say so. Saves refused above this layer are noted here too.
std::vector<std::string> WriteFailures();
void NoteWriteFailure(std::string message);
void ClearWriteFailures();

// Whether `candidate` is a temporary file of a write to `file` ("file.tmp-XXXXXX", or the fixed
// "file.tmp" older builds used).
bool IsTempFor(const std::filesystem::path& file, const std::filesystem::path& candidate);
// Removes what killed writes left: the temporary files of `file`, or of every file in a folder.
void RemoveStaleTemps(const std::filesystem::path& file);
void RemoveStaleTempsIn(const std::filesystem::path& folder);

// Moves a file aside to `path + suffix` (then suffix-2, -3 ...), never over an existing file.
// The new path, or nullopt with the reason in `error`.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, const std::string& suffix,
                                               std::string& error);

// Shown bytes of outside input: control bytes and bytes that are not UTF-8 become \xNN, and the
// text is cut at `maxBytes` (with "..."), so a bad line cannot garble a terminal or a log.
std::string Printable(std::string_view text, std::size_t maxBytes = 200);

// One running game per data folder: an exclusive lock on "tumbleshot.lock" in it, held until the
// object goes. The first holder also clears what killed writes left in the folder.
class DataDirLock
{
  public:
    enum class Result
    {
        Taken,
        Busy,   // another instance holds the folder
        Failed, // the lock file cannot be made; `error` says why
    };
    static constexpr const char* kFileName = "tumbleshot.lock";

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    Result Take(const std::filesystem::path& folder, std::string& error);
    void Release();

  private:
    int m_fd = -1;
};
} // namespace Storage
