#pragma once
// The launcher. Grows with the launcher: its ability, pet and protractor anchor join it there; for
// now it carries its parts (barrel, muzzle, tail, pet anchor) and registers.

#include "data/GameEnums.h"
#include "launch/CannonInterface.h"
#include "world/DynamicObject.h"

class ConnonManager : public DynamicObject, public CannonInterface
{
    TS_BEHAVIOUR(ConnonManager)
  public:
    void OnInitObject() override;
    Node* RotAxis() const { return m_Rotaxis; }
    Node* ShotTransform() const override { return m_ShotTransform; }
    Node* TailTransform() const { return m_TailTransform; }
    float fForce() const { return m_fForce; }

    // Parts of the launcher's own tree (template references): they live as long as it does.
    Node* m_Rotaxis = nullptr;
    Node* m_ShotTransform = nullptr;
    Node* m_TailTransform = nullptr;
    float m_fForce = 6000.0f;
    Node* m_PetTransform = nullptr;
    CannonAbilityType m_CannonAbilityType = CannonAbilityType::Cannon_None;
};
