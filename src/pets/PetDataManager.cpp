/*
 * Keeps the owned pets in a list and writes the selected one to the settings as its enum number.
 */
#include "pets/PetDataManager.h"

#include "engine/Debug.h"
#include "engine/Settings.h"

#include <algorithm>
#include <string>

bool PetDataManager::HasPet(PetType pet) const
{
    return std::find(m_HasPetList.begin(), m_HasPetList.end(), pet) != m_HasPetList.end();
}

void PetDataManager::SetSelectPet(PetType pet)
{
    m_SelectPet = pet;
    Settings::SetInt(kPetKey, static_cast<int>(pet));
}

void PetDataManager::LoadSelectPet()
{
    if (!Settings::HasKey(kPetKey))
    {
        return;
    }
    const int value = Settings::GetInt(kPetKey);
    // NotHasPet itself passes this check, so a stored choice of no pet loads without the warning.
    if (value < 0 || value > static_cast<int>(PetType::NotHasPet))
    {
        Debug::LogWarning("setting PetKey: " + std::to_string(value) + " names no pet; no pet selected");
        return;
    }
    m_SelectPet = static_cast<PetType>(value);
}
