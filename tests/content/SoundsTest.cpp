// The generated sounds: present, in the format the mixer is opened with, short, peaking near
// -3 dBFS, starting and ending quietly (no clicks), and loadable by SDL_mixer.

#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{
// The loop flag picks the rules: music may be larger and must last 8 to 16 seconds with matching
// ends, while an effect must be short and begin and end near silence.
struct SoundCase
{
    const char* name;
    bool loop;
};

constexpr SoundCase kSounds[] = {
    {"Sounds/Launch", false},      {"Sounds/Bounce", false},        {"Sounds/BarrelBreak", false},
    {"Sounds/SpringBoing", false}, {"Sounds/JellySplat", false},    {"Sounds/ThornPop", false},
    {"Sounds/StoneCrack", false},  {"Sounds/StoneShatter", false},  {"Sounds/Click", false},
    {"Sounds/Success", false},     {"Sounds/Fail", false},          {"Sounds/Coin", false},
    {"Sounds/FlowerGulp", false},  {"Sounds/WebTear", false},       {"Sounds/ThrowWhoosh", false},
    {"Sounds/CandyPop", false},    {"Sounds/MissileLaunch", false}, {"Sounds/MissileSplit", false},
    {"Sounds/Music/Jungle", true}, {"Sounds/Music/Park", true},     {"Sounds/Music/Tomb", true},
};

TEST(Sounds, EveryGeneratedSoundIsAQuietEdgedWavAtTheRightLevel)
{
    Resources::SetRoot(TUMBLESHOT_CONTENT_DIR);
    for (const SoundCase& sound : kSounds)
    {
        SCOPED_TRACE(sound.name);
        const auto path = Resources::FindSound(sound.name);
        ASSERT_TRUE(path.has_value());
        const auto bytes = std::filesystem::file_size(*path);
        // Mono 16-bit sound at 44100 Hz takes 88,200 bytes a second. Sixteen seconds of music is
        // 1,411,200 bytes and fits its limit; an effect reaches 100,000 bytes after about 1.13
        // seconds, so size binds before the 1.5 second limit does.
        EXPECT_LT(bytes, sound.loop ? 1'500'000u : 100'000u);

        SDL_AudioSpec wav;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        // SDL allocates the buffer and reports its length in bytes; it is released with
        // SDL_FreeWAV at the end of the pass.
        ASSERT_NE(SDL_LoadWAV(path->c_str(), &wav, &buffer, &length), nullptr) << SDL_GetError();
        EXPECT_EQ(wav.format, AUDIO_S16LSB);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.freq, 44100);
        const auto* samples = reinterpret_cast<const Sint16*>(buffer);
        // Two bytes a sample and one channel, so half the byte length is the number of samples.
        // This relies on the format and channel checks above.
        const size_t count = length / 2;
        const double seconds = static_cast<double>(count) / 44100.0;
        if (sound.loop)
        {
            EXPECT_GE(seconds, 8.0);
            EXPECT_LE(seconds, 16.0);
            // Seamless: the last sample leads into the first like any two neighbours.
            EXPECT_LT(std::abs(samples[count - 1] - samples[0]), 600);
        }
        else
        {
            EXPECT_GT(seconds, 0.03);
            EXPECT_LT(seconds, 1.5);
            EXPECT_LT(std::abs(samples[0]), 50);
            EXPECT_LT(std::abs(samples[count - 1]), 50);
        }
        // The largest swing either way. Samples are widened to int first, so the magnitude of
        // -32768 still fits.
        int peak = 0;
        for (size_t i = 0; i < count; ++i)
        {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        }
        // Full scale, 32767, is 0 dBFS. A peak near 23,200 gives -3, and the tolerance admits
        // roughly 21,900 to 24,570.
        const double dbfs = 20.0 * std::log10(static_cast<double>(peak) / 32767.0);
        EXPECT_NEAR(dbfs, -3.0, 0.5);
        SDL_FreeWAV(buffer);
    }
    Resources::SetRoot({});
}

TEST(Sounds, TheMixerLoadsEverySound)
{
    // Must come before the audio subsystem starts, because SDL picks its driver then. The dummy
    // driver needs no sound hardware.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        GTEST_SKIP() << "no audio driver: " << SDL_GetError();
    }
    Resources::SetRoot(TUMBLESHOT_CONTENT_DIR);
    for (const SoundCase& sound : kSounds)
    {
        const auto path = Resources::FindSound(sound.name);
        ASSERT_TRUE(path.has_value()) << sound.name;
        // The mixer has to be open by now, since loading converts the sound to the output format
        // it was opened with.
        Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
        EXPECT_NE(chunk, nullptr) << sound.name << ": " << Mix_GetError();
        if (chunk != nullptr)
        {
            EXPECT_GT(chunk->alen, 0u);
            Mix_FreeChunk(chunk);
        }
    }
    Resources::SetRoot({});
    // Closed only after each loaded chunk has been freed, then the subsystem it runs on is shut
    // down.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}
} // namespace
