/*
 * Switches one background between menu and stage. Start subscribes the OnInitMap without arguments
 * to the game-quit event and registers the object; the stage loader calls the overload that takes
 * a sprite. The two mirror each other: patterns shown or hidden, strip routines started or
 * stopped, music stopped or played.
 */
#include "world/MapManager.h"

#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "world/MapPatten.h"
#include "world/StageContext.h"
#include "world/lGameProcessData.h"

TS_REGISTER(MapManager, StaticObject,
            [](TypeBuilder<MapManager>& t)
            {
                t.Field("m_BackGroundSprite", &MapManager::m_BackGroundSprite)
                    .Field("m_PatternCollection", &MapManager::m_PatternCollection)
                    .Field("m_Patten", &MapManager::m_Patten);
            })

void MapManager::Start()
{
    m_ObjectType = ObjectType::Map;
    if (StageContext::ProcessData() != nullptr)
    {
        void (MapManager::*toMenu)() = &MapManager::OnInitMap;
        StageContext::ProcessData()->GameQuit().Add(this, toMenu);
    }
    OnInitObject();
}

void MapManager::OnInitObject()
{
    // Cleared first, because OnSoundRegistration reads it to choose the music list.
    m_bAudioisSound = false;
    OnSoundRegistration();
    // Needs the sound source found by the call above; without one it returns and sets no clip.
    OnSetThemeClip();
    StaticObject::OnInitObject();
}

void MapManager::OnSetThemeClip()
{
    if (m_ObjectSound == nullptr)
    {
        return;
    }
    const int theme =
        StageContext::ProcessData() != nullptr ? StageContext::ProcessData()->StageInStage().iThema : 0;
    // A theme without its own music keeps the clip it has rather than reading past the list.
    if (theme < 0 || static_cast<size_t>(theme) >= m_AudioClips.size())
    {
        Debug::LogWarning("MapManager: no music clip for theme " + std::to_string(theme));
        return;
    }
    m_ObjectSound->SetClip(m_AudioClips[static_cast<size_t>(theme)]);
}

void MapManager::OnInitMap()
{
    // Shown first: a strip under this node would otherwise fail the IsActiveAndEnabled test below
    // and stay still.
    if (Node* patterns = m_PatternCollection.Get())
    {
        patterns->SetActive(true);
    }
    if (m_Renderer != nullptr)
    {
        m_Renderer->SetSprite(m_BackGroundSprite);
    }
    for (MapPatten* pattern : m_Patten)
    {
        if (pattern != nullptr && pattern->IsActiveAndEnabled())
        {
            // Stopping the old routine first keeps a strip from being moved twice a frame, at
            // double speed.
            pattern->StopRoutine(m_strPatternMoving);
            pattern->StartRoutine(m_strPatternMoving, pattern->PatternMoving());
        }
    }
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Stop();
    }
}

void MapManager::OnInitMap(const std::string& MapSprite)
{
    if (Node* patterns = m_PatternCollection.Get())
    {
        patterns->SetActive(false);
    }
    if (m_Renderer != nullptr)
    {
        m_Renderer->SetSprite(MapSprite);
    }
    // The clip is chosen before Play, from the theme in the process data, which must already be
    // the new stage's.
    OnSetThemeClip();
    if (m_ObjectSound != nullptr)
    {
        m_ObjectSound->Play();
    }
    for (MapPatten* pattern : m_Patten)
    {
        if (pattern != nullptr)
        {
            pattern->StopRoutine(m_strPatternMoving);
        }
    }
}
