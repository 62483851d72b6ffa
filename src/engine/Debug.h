#pragma once
// Debug log: one line per message, to standard error and to a capture tests can read back.

#include <string>
#include <string_view>
#include <vector>

namespace Debug
{
void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

// Lines logged since the last ClearCapture(), in order (warnings and errors included, unprefixed).
const std::vector<std::string>& Captured();
void ClearCapture();
bool HasLine(std::string_view line);
bool HasLineContaining(std::string_view part);

// Standard error echo; tests and the automation runner switch it off.
void SetEcho(bool echo);
} // namespace Debug
