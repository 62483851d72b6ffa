#pragma once
// A sound source on a node: a clip (a sound resource name), volume 0..1, looping, play and stop.
// Output goes through the audio backend set with SetBackend; without one (headless, tests, no
// audio device) sources keep their state and stay silent. Muting is by volume only.

#include "engine/Behaviour.h"

#include <string>

class AudioSource;

class IAudioBackend
{
  public:
    virtual ~IAudioBackend() = default;
    virtual void Play(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual void VolumeChanged(AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
};

class AudioSource : public Behaviour
{
    TS_BEHAVIOUR(AudioSource)
  public:
    static void SetBackend(IAudioBackend* backend) { s_backend = backend; }
    static IAudioBackend* Backend() { return s_backend; }

    const std::string& Clip() const { return m_clip; }
    void SetClip(const std::string& clip) { m_clip = clip; }
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    // Music sources are not covered by the effects' switch.
    bool IsMusic() const { return m_music; }

    void Play();
    void PlayOneShot(const std::string& clip);
    void Stop();
    bool IsPlaying() const;
    int PlayCount() const { return m_playCount; }

    std::string m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = false;
    bool m_music = false;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static inline IAudioBackend* s_backend = nullptr;
    bool m_playing = false; // what a silent source reports
    int m_playCount = 0;
};
