/*
 * Turns a node into a known stage object in two independent steps. OnSoundRegistration looks up
 * the renderer and sound source and puts the source in the effect or music list; OnInitObject
 * derives the kind from the node's tag and enters the object under it in the registry. Both reach
 * their service through StageContext and skip the registration when it is absent.
 */
#include "world/GameObjectParent.h"

#include "data/StaticData.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "services/SoundManager.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"

TS_REGISTER(GameObjectParent, Behaviour,
            [](TypeBuilder<GameObjectParent>& t)
            {
                t.Field("m_AudioClips", &GameObjectParent::m_AudioClips)
                    .Field("m_bAudioisSound", &GameObjectParent::m_bAudioisSound)
                    .Field("m_bGetSound", &GameObjectParent::m_bGetSound)
                    .Field("m_ObjectType", &GameObjectParent::m_ObjectType);
            })

ObjectType GameObjectParent::KindOfTag(const std::string& tag, ObjectType current)
{
    if (tag == StaticData::BallTag)
    {
        return ObjectType::Ball;
    }
    if (tag == StaticData::CannonTag)
    {
        return ObjectType::Cannon;
    }
    if (tag == StaticData::FloorTag)
    {
        return ObjectType::Floor;
    }
    if (tag == StaticData::PuzzleObject)
    {
        return ObjectType::PuzzleObject;
    }
    if (tag == StaticData::BrokeObjectTag)
    {
        return ObjectType::GoalInObject;
    }
    if (tag == StaticData::ObstructionObjectTag)
    {
        return ObjectType::ObstructionObject;
    }
    if (tag == StaticData::Multiplemissile)
    {
        return ObjectType::Multiplemissile;
    }
    return current;
}

void GameObjectParent::OnInitObject()
{
    // A recognised tag replaces the kind set on the template, so the tag has to be right before
    // this runs: the registry files the object under the result.
    m_ObjectType = KindOfTag(GetNode()->Tag(), m_ObjectType);
    if (StageContext::Registry() != nullptr)
    {
        StageContext::Registry()->Oninit(this, m_ObjectType);
    }
}

void GameObjectParent::OnSoundRegistration()
{
    // Looked up before the sound checks, so an object without sound still gets its renderer.
    m_Renderer = GetNode()->GetComponent<SpriteRenderer>();
    if (!m_bGetSound)
    {
        return;
    }
    m_ObjectSound = GetNode()->GetComponent<AudioSource>();
    if (m_ObjectSound == nullptr || StageContext::Sound() == nullptr)
    {
        return;
    }
    if (m_bAudioisSound)
    {
        StageContext::Sound()->OnAddSoundList(m_ObjectSound);
    }
    else
    {
        StageContext::Sound()->OnAddBGMList(m_ObjectSound);
    }
}
