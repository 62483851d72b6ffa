#include "pets/PetManager.h"

TS_REGISTER(PetManager, Behaviour, [](TypeBuilder<PetManager>&) {})

PetManager::PetManager()
{
    if (instance == nullptr)
    {
        instance = this;
    }
}

PetManager::~PetManager()
{
    if (instance == this)
    {
        instance = nullptr;
    }
}

void PetManager::OnPetAtive(Vector3 position)
{
    m_vLastPetPosition = position;
}
