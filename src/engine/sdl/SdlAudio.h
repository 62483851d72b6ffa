#pragma once
// Sound sources played through SDL_mixer. Without an audio device the game runs silent: one log
// line at start, then every source keeps its state and plays nothing.

#include "engine/AudioSource.h"

#include <map>
#include <string>

struct Mix_Chunk;

class SdlAudio : public IAudioBackend
{
  public:
    // False (and one log line) when no device could be opened; the backend then stays unused.
    bool Open();
    void Close();

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void VolumeChanged(AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;

  private:
    Mix_Chunk* Chunk(const std::string& clip);

    bool m_open = false;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<ObjectId, int, bool (*)(const ObjectId&, const ObjectId&)> m_channels{
        [](const ObjectId& a, const ObjectId& b)
        { return a.index != b.index ? a.index < b.index : a.generation < b.generation; }};
};
