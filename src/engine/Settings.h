#pragma once
// Persistent key-value settings (integers, floats, texts) in "settings.json" in the data folder.
// Every change is written at once, atomically; a damaged file is moved aside and the game starts
// with defaults rather than refusing to run.

#include <filesystem>
#include <string>
#include <string_view>

namespace Settings
{
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.0f);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

// Forgets what was read, so the next access reads the file in the data folder again
// (after Storage::SetDataDir, and between tests).
void Reload();
// Takes the values from a settings text, as if read from the file; false (values unchanged) with the
// reason when it is not a JSON object. The file reader and the fuzz target share it.
bool ReadFromText(std::string_view text, std::string& error);
std::filesystem::path FilePath();
} // namespace Settings
