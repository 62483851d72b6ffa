#pragma once
// Opening a web address in the system's browser. Only plain https addresses are opened: anything
// else (another scheme, spaces or control characters, no host) is refused with a log line, so a
// setting cannot make the game start some other program.

#include <functional>
#include <string>
#include <string_view>

namespace WebAddress
{
bool IsSafe(std::string_view url);
// False (and a log line) when refused or when the system could not open it.
bool Open(std::string_view url);
// Tests watch what would be opened instead of starting a browser; an empty one restores SDL's.
void SetOpener(std::function<bool(const std::string&)> opener);
} // namespace WebAddress
