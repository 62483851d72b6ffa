/*
 * Plays the engine's audio sources on SDL_mixer channels. Open must succeed before Play does
 * anything; Play takes a clip's decoded sound from the m_chunks cache, starts it on a free channel
 * and records that channel under the source's id. Stop, VolumeChanged and IsPlaying then reach the
 * sound through that record. Close frees the cached sounds before it shuts the mixer down.
 */
#include "engine/sdl/SdlAudio.h"

#include "engine/Debug.h"
#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

bool SdlAudio::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        Debug::LogInfo(std::string("no audio device (") + SDL_GetError() + "): the game runs without sound");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(32);
    m_open = true;
    return true;
}

void SdlAudio::Close()
{
    if (!m_open)
    {
        return;
    }
    // Every channel is halted first, so nothing still plays from a chunk while it is freed.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : m_chunks)
    {
        if (chunk != nullptr)
        {
            Mix_FreeChunk(chunk);
        }
    }
    m_chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    m_open = false;
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip)
{
    auto it = m_chunks.find(clip);
    if (it != m_chunks.end())
    {
        return it->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (auto path = Resources::FindSound(clip))
    {
        chunk = Mix_LoadWAV(path->c_str());
    }
    if (chunk == nullptr)
    {
        Debug::LogWarning("sound " + clip + ": not found or unreadable");
    }
    m_chunks[clip] = chunk; // remember misses too, so the log says it once
    return chunk;
}

void SdlAudio::Play(AudioSource& source)
{
    if (!m_open || source.Clip().empty())
    {
        return;
    }
    Mix_Chunk* chunk = Chunk(source.Clip());
    if (chunk == nullptr)
    {
        return;
    }
    // A looping source started again replaces its own loop instead of layering a second one. A
    // one-shot overlaps its earlier sound, and the record then points at the newest channel.
    auto it = m_channels.find(source.GetId());
    if (it != m_channels.end() && source.Loop())
    {
        Mix_HaltChannel(it->second);
    }
    int channel = Mix_PlayChannel(-1, chunk, source.Loop() ? -1 : 0);
    if (channel < 0)
    {
        return; // every channel busy: drop this one
    }
    // A channel keeps the volume of its previous sound, so it is set at each start; a source
    // volume of 0.5 gives 64 of SDL_mixer's 128.
    Mix_Volume(channel, static_cast<int>(source.Volume() * MIX_MAX_VOLUME));
    m_channels[source.GetId()] = channel;
}

void SdlAudio::Stop(AudioSource& source)
{
    auto it = m_channels.find(source.GetId());
    if (it == m_channels.end())
    {
        return;
    }
    if (m_open)
    {
        Mix_HaltChannel(it->second);
    }
    m_channels.erase(it);
}

void SdlAudio::VolumeChanged(AudioSource& source)
{
    auto it = m_channels.find(source.GetId());
    if (m_open && it != m_channels.end())
    {
        Mix_Volume(it->second, static_cast<int>(source.Volume() * MIX_MAX_VOLUME));
    }
}

bool SdlAudio::IsPlaying(const AudioSource& source) const
{
    auto it = m_channels.find(source.GetId());
    return m_open && it != m_channels.end() && Mix_Playing(it->second) != 0;
}
