#include "launch/ConnonManager.h"

TS_REGISTER(ConnonManager, DynamicObject,
            [](TypeBuilder<ConnonManager>& t)
            {
                t.Field("m_Rotaxis", &ConnonManager::m_Rotaxis)
                    .Field("m_ShotTransform", &ConnonManager::m_ShotTransform)
                    .Field("m_TailTransform", &ConnonManager::m_TailTransform)
                    .Field("m_fForce", &ConnonManager::m_fForce)
                    .Field("m_PetTransform", &ConnonManager::m_PetTransform)
                    .Field("m_CannonAbilityType", &ConnonManager::m_CannonAbilityType);
            })

void ConnonManager::OnInitObject()
{
    // The launcher registers first; its ability set-up comes after.
    DynamicObject::OnInitObject();
}
