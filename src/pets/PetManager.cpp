#include "pets/PetManager.h"

TS_REGISTER(PetManager, Behaviour, [](TypeBuilder<PetManager>&) {})

void PetManager::OnPetAtive(Vector3 position)
{
    m_vLastPetPosition = position;
}
