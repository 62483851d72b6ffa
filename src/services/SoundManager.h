#pragma once
// The effects and music switches: applied by volume to every registered source (never by stopping
// it) and kept across runs as the floats 1 (on) and 0 (off) under "SoundData" and "BGMData".
// The player's volume levels (PlayerSettings) scale what a switch that is on plays at.

#include "data/GameDelegates.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/StaticInstance.h"

#include <string_view>
#include <vector>

class AudioSource;

class SoundManager : public Behaviour
{
    TS_BEHAVIOUR(SoundManager)
  public:
    static inline SoundManager* Instance = nullptr;
    static constexpr std::string_view BGMKey = "BGMData";
    static constexpr std::string_view SoundKey = "SoundData";
    static constexpr float kMusicVolume = 0.2f;

    bool SoundOn() const { return m_bSoundOn; }
    bool BGMOn() const { return m_bBGMOn; }

    void OnLoadSoundData();
    void OnSaveSoundData();
    void OnAddSoundList(AudioSource* source);
    void OnAddBGMList(AudioSource* source);
    void OnRemoveSoundList(AudioSource* source);
    bool OnSoundButtonClick();
    bool OnBGMButtonClick();
    // The volume levels changed in the options: every registered source takes them at once.
    void OnVolumeChanged();
    // Asks the windows that show the switches to repaint their icons; the UI adds itself to
    // ChangeAudioSprite, so sound does not reach up into the windows.
    void OnChangeAudioSprite();
    OnVoidDelegate& ChangeAudioSprite() { return m_ChangeAudioSprite; }

    bool m_bSoundOn = true;
    bool m_bBGMOn = true;
    // Handles: a pooled copy may be destroyed without being taken off first.
    std::vector<Handle<AudioSource>> m_SoundList;
    std::vector<Handle<AudioSource>> m_BGMList;
    OnVoidDelegate m_ChangeAudioSprite;

  protected:
    void Awake() override;

  private:
    float EffectVolume() const;
    float MusicVolume() const;
    StaticInstance<SoundManager> m_StaticInstance{Instance, this};
};
