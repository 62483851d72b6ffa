/*
 * Keeps the state of a sound source and forwards each change to the shared backend when one is
 * set. State is updated before the backend is called, so the backend can read the current values
 * from the source it is given.
 */
#include "engine/AudioSource.h"

#include <algorithm>

TS_REGISTER(AudioSource, Behaviour,
            [](TypeBuilder<AudioSource>& t)
            {
                t.Field("clip", &AudioSource::m_clip)
                    .Field("volume", &AudioSource::m_volume)
                    .Field("loop", &AudioSource::m_loop)
                    .Field("playOnAwake", &AudioSource::m_playOnAwake)
                    .Field("music", &AudioSource::m_music);
            })

void AudioSource::SetVolume(float volume)
{
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (s_backend != nullptr)
    {
        s_backend->VolumeChanged(*this);
    }
}

void AudioSource::Play()
{
    ++m_playCount;
    m_playing = true;
    if (s_backend != nullptr)
    {
        s_backend->Play(*this);
    }
}

void AudioSource::PlayOneShot(const std::string& clip)
{
    // Play passes only the source, so the clip is swapped in for the length of that call. A
    // backend must read the clip name inside Play, because the old one is back afterwards.
    std::string saved = m_clip;
    m_clip = clip;
    Play();
    m_clip = saved;
}

void AudioSource::Stop()
{
    m_playing = false;
    if (s_backend != nullptr)
    {
        s_backend->Stop(*this);
    }
}

bool AudioSource::IsPlaying() const
{
    if (s_backend != nullptr)
    {
        return s_backend->IsPlaying(*this);
    }
    return m_playing && m_loop; // silent one-shots end at once
}

void AudioSource::OnEnable()
{
    if (m_playOnAwake)
    {
        Play();
    }
}

void AudioSource::OnDisable()
{
    if (m_playing)
    {
        Stop();
    }
}
