/*
 * Keeps the effects and music switches and turns them into volumes for the registered audio
 * sources. A source gets its volume when it is added, and again through SetAll whenever a switch
 * or a level changes. The lists hold handles, and dead ones are dropped as the lists are next
 * used. Each switch click is saved at once, and Awake reads the saved state back.
 */
#include "services/SoundManager.h"

#include "engine/AudioSource.h"
#include "engine/PlayerSettings.h"
#include "engine/Settings.h"

#include <algorithm>

TS_REGISTER(SoundManager, Behaviour,
            [](TypeBuilder<SoundManager>& t)
            { t.Operation("OnChangeAudioSprite", &SoundManager::OnChangeAudioSprite); })

namespace
{
// Dead handles go first, so the list does not grow with destroyed sources; a source added twice is
// kept once.
void AddOnce(std::vector<Handle<AudioSource>>& list, AudioSource* source)
{
    std::erase_if(list, [](const Handle<AudioSource>& h) { return !h; });
    if (std::find(list.begin(), list.end(), Handle<AudioSource>(source)) == list.end())
    {
        list.emplace_back(source);
    }
}

void SetAll(std::vector<Handle<AudioSource>>& list, float volume)
{
    std::erase_if(list, [](const Handle<AudioSource>& h) { return !h; });
    for (auto& h : list)
    {
        h->SetVolume(volume);
    }
}
} // namespace

void SoundManager::Awake()
{
    // Loaded before the icons are asked to repaint, so they can show the saved state.
    OnLoadSoundData();
    // The windows show their icons once they have registered.
    Invoke("OnChangeAudioSprite", 1.0f);
}

void SoundManager::OnLoadSoundData()
{
    // If either key is missing, both are written from the current members, which start out on.
    if (!Settings::HasKey(SoundKey) || !Settings::HasKey(BGMKey))
    {
        OnSaveSoundData();
        return;
    }
    // Only an exact 1 counts as on.
    m_bSoundOn = Settings::GetFloat(SoundKey) == 1.0f;
    m_bBGMOn = Settings::GetFloat(BGMKey) == 1.0f;
}

void SoundManager::OnSaveSoundData()
{
    Settings::SetFloat(SoundKey, m_bSoundOn ? 1.0f : 0.0f);
    Settings::SetFloat(BGMKey, m_bBGMOn ? 1.0f : 0.0f);
}

float SoundManager::EffectVolume() const
{
    return m_bSoundOn ? PlayerSettings::SoundVolume() : 0.0f;
}

float SoundManager::MusicVolume() const
{
    // A music level of 0.5 plays at 0.2 * 0.5 = 0.1.
    return m_bBGMOn ? kMusicVolume * PlayerSettings::MusicVolume() : 0.0f;
}

void SoundManager::OnVolumeChanged()
{
    SetAll(m_SoundList, EffectVolume());
    SetAll(m_BGMList, MusicVolume());
}

void SoundManager::OnAddSoundList(AudioSource* source)
{
    if (source == nullptr)
    {
        return;
    }
    AddOnce(m_SoundList, source);
    source->SetVolume(EffectVolume());
}

void SoundManager::OnAddBGMList(AudioSource* source)
{
    if (source == nullptr)
    {
        return;
    }
    AddOnce(m_BGMList, source);
    source->SetVolume(MusicVolume());
}

void SoundManager::OnRemoveSoundList(AudioSource* source)
{
    if (source == nullptr)
    {
        return;
    }
    std::erase(m_SoundList, Handle<AudioSource>(source));
}

bool SoundManager::OnSoundButtonClick()
{
    // Flipped before SetAll, because EffectVolume reads the switch.
    m_bSoundOn = !m_bSoundOn;
    SetAll(m_SoundList, EffectVolume());
    OnSaveSoundData();
    return m_bSoundOn;
}

bool SoundManager::OnBGMButtonClick()
{
    m_bBGMOn = !m_bBGMOn;
    SetAll(m_BGMList, MusicVolume());
    OnSaveSoundData();
    return m_bBGMOn;
}

void SoundManager::OnChangeAudioSprite()
{
    m_ChangeAudioSprite.Invoke();
}
