#pragma once
// A pet beside the launcher: idle during the stage, cheering when it is won, sulking when it is lost.
// Its effects are child nodes, each with an animator of its own.

#include "data/GameEnums.h"
#include "engine/Behaviour.h"

#include <vector>

class Animator;
class SpriteRenderer;

class PetObject : public Behaviour
{
    TS_BEHAVIOUR(PetObject)
  public:
    void OnInitPet();
    void OnSuccessToGameClear();
    void OnFailedToGameClear();
    void OnStartEffect();
    void OnEndEffect();
    void OnReturnIdle();

    PetType GetPetType() const { return m_PetType; }
    Animator* PetAnimator() const { return m_PetAnimator; }
    const std::vector<Animator*>& EffectAnimators() const { return m_EffectAnimator; }
    int EffectIdx() const { return m_EffectIdx; }

    PetType m_PetType = PetType::DevilMad;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Unsubscribe();
    void ShowEffect(int idx);

    // On this node and its children.
    Animator* m_PetAnimator = nullptr;
    std::vector<Animator*> m_EffectAnimator;
    SpriteRenderer* m_spriteRenderer = nullptr;
    int m_EffectIdx = 0;
    bool m_bSubscribed = false;
};
