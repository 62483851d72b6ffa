#pragma once
// The key text of the progress cipher. It is a setting, not a constant: set at build time with
// -DTUMBLESHOT_SAVE_KEY=..., overridden at run time by the environment variable TUMBLESHOT_SAVE_KEY,
// else by the text setting "SaveKey" in the settings file.
// The build default is the key existing files were written with, so they stay readable.
// The key is never written to the log.

#include <string>

namespace SaveKey
{
// The build's default key text.
const char* BuildDefault();

// The key text in force: environment, then settings file, then the build default.
std::string SaveKeyText();
} // namespace SaveKey
