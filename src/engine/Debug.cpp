#include "engine/Debug.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace
{
std::vector<std::string> g_captured;
bool g_echo = true;
bool g_verbose = false;
// Warnings and errors already shown: a fault met every frame fills no terminal. Bounded, so a
// long session of distinct lines does not grow it without end; past that, lines show again.
std::unordered_set<std::string> g_shown;
constexpr size_t kMaxShown = 4096;
// The progress writer thread may log a failed save while the frame logs too.
std::mutex g_mutex;

std::vector<bool> g_capturedDebug; // beside g_captured: which of its lines are debug lines

enum class Level
{
    Error,
    Warning,
    Info,
    Debug
};

bool ShouldEcho(Level level, std::string_view line)
{
    if (!g_echo)
    {
        return false;
    }
    if (g_verbose)
    {
        return true;
    }
    if (level == Level::Info || level == Level::Debug)
    {
        return false;
    }
    if (g_shown.size() >= kMaxShown)
    {
        return true;
    }
    return g_shown.emplace(line).second;
}

void Write(Level level, const char* prefix, std::string_view line)
{
    std::lock_guard lock(g_mutex);
    g_captured.emplace_back(line);
    g_capturedDebug.push_back(level == Level::Debug);
    if (ShouldEcho(level, line))
    {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
}
} // namespace

namespace Debug
{
void Log(std::string_view line)
{
    Write(Level::Debug, "debug: ", line);
}
void LogInfo(std::string_view line)
{
    Write(Level::Info, "", line);
}
void LogWarning(std::string_view line)
{
    Write(Level::Warning, "warning: ", line);
}
void LogError(std::string_view line)
{
    Write(Level::Error, "error: ", line);
}

const std::vector<std::string>& Captured()
{
    return g_captured;
}
std::vector<std::string> CapturedWithoutDebug()
{
    std::lock_guard lock(g_mutex);
    std::vector<std::string> lines;
    lines.reserve(g_captured.size());
    for (size_t i = 0; i < g_captured.size(); ++i)
    {
        if (!g_capturedDebug[i])
        {
            lines.push_back(g_captured[i]);
        }
    }
    return lines;
}
void ClearCapture()
{
    std::lock_guard lock(g_mutex);
    g_captured.clear();
    g_capturedDebug.clear();
}

bool HasLine(std::string_view line)
{
    return std::find(g_captured.begin(), g_captured.end(), line) != g_captured.end();
}

bool HasLineContaining(std::string_view part)
{
    return std::any_of(g_captured.begin(), g_captured.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

void SetEcho(bool echo)
{
    std::lock_guard lock(g_mutex);
    g_echo = echo;
}
void SetVerbose(bool verbose)
{
    std::lock_guard lock(g_mutex);
    g_verbose = verbose;
    g_shown.clear();
}
bool Verbose()
{
    return g_verbose;
}
} // namespace Debug
