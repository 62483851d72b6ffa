/*
 * Reads and writes the player's choices through Settings under fixed keys, keeping no copy here.
 * Getters repair what they read by snapping it to an offered value, clamping it or falling back to
 * a default, so callers need no range checks. Setters that store something go through Changed,
 * which moves the counter that Revision returns.
 */
#include "engine/PlayerSettings.h"

#include "engine/Settings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// FrameCap searches its own list without the 0, so a cap added here must be added there too. With
// 0 in that search, a stored 10 would be nearer to 0 than to 30 and read as unlimited.
constexpr std::array<int, 5> kFrameCaps{30, 60, 120, 144, 0};
// Slow motion for players who need more time to follow a shot; the physics keeps its fixed step.
constexpr std::array<float, 3> kPlaySpeeds{1.0f, 0.75f, 0.5f};
constexpr std::array<float, 3> kTextScales{1.0f, 1.25f, 1.5f};
// The smallest window the layout is checked at (800 x 600) and the largest size --size takes.
constexpr int kMinWindow = 320;
constexpr int kMaxWindow = 8192;
unsigned g_revision = 0;

// Strict comparison lets the earlier entry win a tie: 90 is 30 away from both 60 and 120 and gives
// 60. A NaN or infinite value never compares as nearer, so it gives the first entry.
template <typename T, size_t N> T Nearest(const std::array<T, N>& allowed, double value)
{
    T best = allowed[0];
    for (T a : allowed)
    {
        if (std::fabs(static_cast<double>(a) - value) < std::fabs(static_cast<double>(best) - value))
        {
            best = a;
        }
    }
    return best;
}

bool GetBool(const char* key, bool fallback)
{
    return Settings::GetInt(key, fallback ? 1 : 0) != 0;
}

void Changed()
{
    // Unsigned, so it wraps to 0 instead of overflowing; compare revisions for a difference, not
    // for greater.
    ++g_revision;
}

void SetBool(const char* key, bool on)
{
    Settings::SetInt(key, on ? 1 : 0);
    Changed();
}

float Volume(const char* key)
{
    const float v = Settings::GetFloat(key, 1.0f);
    // The finite check comes first because clamp would let a NaN through.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}
} // namespace

namespace PlayerSettings
{
std::span<const int> FrameCaps()
{
    return kFrameCaps;
}

int FrameCap()
{
    const int v = Settings::GetInt("FrameCap", 60);
    // "unlimited" is stored as 0; anything else snaps to the nearest cap offered.
    return v <= 0 ? 0 : Nearest(std::array<int, 4>{30, 60, 120, 144}, v);
}

void SetFrameCap(int fps)
{
    // Stored unsnapped: 100 stays 100 in the settings, and FrameCap reads it as 120.
    Settings::SetInt("FrameCap", fps <= 0 ? 0 : fps);
    Changed();
}

bool VSync()
{
    return GetBool("VSync", true);
}

void SetVSync(bool on)
{
    SetBool("VSync", on);
}

bool ShowFrameRate()
{
    return GetBool("ShowFrameRate", false);
}

void SetShowFrameRate(bool on)
{
    SetBool("ShowFrameRate", on);
}

bool Fullscreen()
{
    return GetBool("Fullscreen", false);
}

void SetFullscreen(bool on)
{
    SetBool("Fullscreen", on);
}

bool WindowSize(int& width, int& height)
{
    const int w = Settings::GetInt("WindowWidth", 0);
    const int h = Settings::GetInt("WindowHeight", 0);
    // Both sides must be stored; otherwise the caller's variables stay untouched. Each side is
    // then clamped alone, so 200 x 9000 comes back as 320 x 8192.
    if (w <= 0 || h <= 0)
    {
        return false;
    }
    width = std::clamp(w, kMinWindow, kMaxWindow);
    height = std::clamp(h, kMinWindow, kMaxWindow);
    return true;
}

void SetWindowSize(int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        return;
    }
    Settings::SetInt("WindowWidth", width);
    Settings::SetInt("WindowHeight", height);
    Changed();
}

float MusicVolume()
{
    return Volume("MusicVolume");
}

void SetMusicVolume(float volume)
{
    Settings::SetFloat("MusicVolume", std::clamp(volume, 0.0f, 1.0f));
    Changed();
}

float SoundVolume()
{
    return Volume("SoundVolume");
}

void SetSoundVolume(float volume)
{
    Settings::SetFloat("SoundVolume", std::clamp(volume, 0.0f, 1.0f));
    Changed();
}

std::string Language()
{
    const std::string code = Settings::GetString("Language");
    // An unknown code reads as empty, the same as no choice.
    return code == "en" || code == "ko" || code == "th" || code == "vi" ? code : std::string();
}

void SetLanguage(const std::string& code)
{
    Settings::SetString("Language", code);
    Changed();
}

bool HazardShapes()
{
    return GetBool("HazardShapes", false);
}

void SetHazardShapes(bool on)
{
    SetBool("HazardShapes", on);
}

std::span<const float> PlaySpeeds()
{
    return kPlaySpeeds;
}

float PlaySpeed()
{
    return Nearest(kPlaySpeeds, Settings::GetFloat("PlaySpeed", 1.0f));
}

void SetPlaySpeed(float speed)
{
    Settings::SetFloat("PlaySpeed", Nearest(kPlaySpeeds, speed));
    Changed();
}

std::span<const float> TextScales()
{
    return kTextScales;
}

float TextScale()
{
    return Nearest(kTextScales, Settings::GetFloat("TextScale", 1.0f));
}

void SetTextScale(float scale)
{
    Settings::SetFloat("TextScale", Nearest(kTextScales, scale));
    Changed();
}

unsigned Revision()
{
    return g_revision;
}
} // namespace PlayerSettings
