#pragma once
// The launcher: a barrel the aim turns, a muzzle the balls leave from, a launch force, and the
// skin's ability (an extra ball, a free trail, a free protractor, or all three) applied each stage.

#include "data/GameEnums.h"
#include "world/CannonInterface.h"
#include "world/DynamicObject.h"

class ConnonManager : public DynamicObject, public CannonInterface
{
    TS_BEHAVIOUR(ConnonManager)
  public:
    void OnInitObject() override;
    void OnBuffInit() override;
    void OnReLoadBuff() override;
    const std::vector<BuffItemInterface*>& BuffItemTypeList() const override { return m_BuffItem; }
    Vector3 AnglePos() const override { return vAnglePos; }

    Node* RotAxis() const { return m_Rotaxis; }
    Node* ShotTransform() const override { return m_ShotTransform; }
    Node* TailTransform() const { return m_TailTransform; }
    float fForce() const { return m_fForce; }

    void OnCannonBuffInit(BuffItemType buffItemType);
    void OnBallAddAbilityInit();

    // Parts of the launcher's own tree (template references): they live as long as it does.
    Node* m_Rotaxis = nullptr;
    Node* m_ShotTransform = nullptr;
    Node* m_TailTransform = nullptr;
    Node* m_PetTransform = nullptr;
    float m_fForce = 6000.0f;
    Vector3 vAnglePos;
    CannonAbilityType m_CannonAbilityType = CannonAbilityType::Cannon_None;
    // The built-in buffs: plain objects the item pool owns for as long as it lives (no handles for
    // them); the launcher gives them back to the pool when it is switched off.
    std::vector<BuffItemInterface*> m_BuffItem;
    bool bInit = true;

  protected:
    void OnDisable() override;
};
