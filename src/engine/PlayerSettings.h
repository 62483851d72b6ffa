#pragma once
// The player's own choices that outlive a run: the window, the frame pacing, the volumes, the
// language and the accessibility options. They live in settings.json beside the other settings;
// a value out of range (a hand-edited file) reads as the nearest one allowed.

#include <span>
#include <string>

namespace PlayerSettings
{
// Frame caps offered; 0 is unlimited.
std::span<const int> FrameCaps();
int FrameCap();
void SetFrameCap(int fps);
bool VSync();
void SetVSync(bool on);
bool ShowFrameRate();
void SetShowFrameRate(bool on);

bool Fullscreen();
void SetFullscreen(bool on);
// The window's last size; false when none was kept.
bool WindowSize(int& width, int& height);
void SetWindowSize(int width, int height);

// 0 to 1, on top of the music and sound switches.
float MusicVolume();
void SetMusicVolume(float volume);
float SoundVolume();
void SetSoundVolume(float volume);

// "en", "ko", "th" or "vi"; empty follows the desktop's language.
std::string Language();
void SetLanguage(const std::string& code);

// Hazards drawn with shapes and patterns that tell them apart without colour.
bool HazardShapes();
void SetHazardShapes(bool on);
// Speeds offered for play (1 is normal) and the chosen one.
std::span<const float> PlaySpeeds();
float PlaySpeed();
void SetPlaySpeed(float speed);
// Text sizes offered (1 is as drawn) and the chosen one.
std::span<const float> TextScales();
float TextScale();
void SetTextScale(float scale);

// Bumped by every change, so the window can apply what changed without asking each frame.
unsigned Revision();
} // namespace PlayerSettings
