#pragma once
// Files in the per-user data folder, written so that a crash never leaves a torn file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Storage
{
// The XDG per-user data folder: $XDG_DATA_HOME/tumbleshot, else ~/.local/share/tumbleshot.
// An empty or relative XDG_DATA_HOME is ignored, as the XDG rules say.
std::filesystem::path DefaultDataDir();

// The folder in use: the one set by --data-dir (SetDataDir), else DefaultDataDir(). Created on demand.
const std::filesystem::path& DataDir();
void SetDataDir(const std::filesystem::path& dir);

std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes `path.tmp`, flushes it to disk, renames it over `path` and syncs the folder.
// Returns false (and logs why) if any step fails; the old file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents);

// The temporary name WriteFileAtomic uses; readers ignore such a file (a killed save leaves it).
std::filesystem::path TempPathFor(const std::filesystem::path& path);
} // namespace Storage
