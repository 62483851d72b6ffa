#pragma once
// Which pets the player owns and which one comes along. Ownership follows from the saved stars (the
// theme map and the reward add to it every run), so only the selection is stored, in "PetKey".

#include "data/GameEnums.h"

#include <vector>

class PetDataManager
{
  public:
    static constexpr const char* kPetKey = "PetKey";

    void AddPet(PetType pet) { m_HasPetList.push_back(pet); }
    bool HasPet(PetType pet) const;
    const std::vector<PetType>& HasPetList() const { return m_HasPetList; }
    PetType SelectPet() const { return m_SelectPet; }
    // Selects and stores the choice.
    void SetSelectPet(PetType pet);
    // Takes the stored choice; a value that names no pet is ignored.
    void LoadSelectPet();

  private:
    std::vector<PetType> m_HasPetList;
    PetType m_SelectPet = PetType::NotHasPet;
};
