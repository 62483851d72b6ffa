#include "engine/Debug.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace
{
std::vector<std::string> g_captured;
bool g_echo = true;
// The progress writer thread may log a failed save while the frame logs too.
std::mutex g_mutex;

void Write(const char* prefix, std::string_view line)
{
    std::lock_guard lock(g_mutex);
    g_captured.emplace_back(line);
    if (g_echo)
    {
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
}
} // namespace

namespace Debug
{
void Log(std::string_view line)
{
    Write("", line);
}
void LogWarning(std::string_view line)
{
    Write("warning: ", line);
}
void LogError(std::string_view line)
{
    Write("error: ", line);
}

const std::vector<std::string>& Captured()
{
    return g_captured;
}
void ClearCapture()
{
    std::lock_guard lock(g_mutex);
    g_captured.clear();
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
    g_echo = echo;
}
} // namespace Debug
