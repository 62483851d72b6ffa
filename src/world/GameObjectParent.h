#pragma once
// Base of every stage object: its kind (from the node's tag), its sound source registered with the
// sound manager, and its registration in the object registry.
//
// A copy is made once per theme by the object pool, which runs OnSoundRegistration on it once. Each
// stage the loader places it, activates it and runs OnInitObject, which registers it again (the
// registry is emptied between stages). Overrides of OnInitObject call this base once.

#include "engine/Behaviour.h"
#include "world/ObjectInterface.h"

#include <string>
#include <vector>

class GameObjectParent : public Behaviour, public virtual ObjectInterface
{
    TS_BEHAVIOUR(GameObjectParent)
  public:
    void OnInitObject() override;
    void OnSoundRegistration() final;
    SpriteRenderer* ObjectRenderer() const final { return m_Renderer; }
    Node* gameobject() const final { return GetNode(); }
    GameObjectParent* GameObjectClass() final { return this; }
    AudioSource* ObjectSound() const final { return m_ObjectSound; }
    ObjectType objectType() const final { return m_ObjectType; }

    // Kind for a node tag; `current` for tags that do not name one ("Map", "HomingMissile", none).
    static ObjectType KindOfTag(const std::string& tag, ObjectType current);

    AudioSource* m_ObjectSound = nullptr; // a component of this node: lives as long as we do
    std::vector<std::string> m_AudioClips;
    bool m_bAudioisSound = true;
    bool m_bGetSound = true;
    ObjectType m_ObjectType = ObjectType::ObstructionObject;
    // On this node.
    SpriteRenderer* m_Renderer = nullptr;

  protected:
    GameObjectParent() = default;
};
