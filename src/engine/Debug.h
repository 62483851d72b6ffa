#pragma once
// Debug log: one line per message, to standard error and to a capture tests can read back.
// Four levels: errors, warnings, info and debug. Standard error shows errors and warnings, each
// distinct line once, unless verbose, when it shows every line of every level.

#include <string>
#include <string_view>
#include <vector>

namespace Debug
{
void Log(std::string_view line); // debug: details for whoever works on the game
void LogInfo(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

// Lines logged since the last ClearCapture(), in order (every level, unprefixed).
const std::vector<std::string>& Captured();
// The same without the debug lines, for reports a person reads.
std::vector<std::string> CapturedWithoutDebug();
void ClearCapture();
bool HasLine(std::string_view line);
bool HasLineContaining(std::string_view part);

// Standard error echo; tests and the automation runner switch it off.
void SetEcho(bool echo);
// `--verbose`: echo info and debug lines too, and repeated lines again.
void SetVerbose(bool verbose);
bool Verbose();
} // namespace Debug
