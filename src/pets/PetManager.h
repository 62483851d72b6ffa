#pragma once
// The pets: one per theme, earned by collecting every star of that theme. The three are made once
// from their templates; the selected one stands beside the launcher in every stage.

#include "data/CSVReader.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/StaticInstance.h"
#include "pets/PetDataManager.h"

#include <string>
#include <vector>

class PetObject;

class PetManager : public Behaviour
{
    TS_BEHAVIOUR(PetManager)
  public:
    static inline PetManager* instance = nullptr;
    static constexpr int kPetCount = 3;

    void OnPetAtive(Vector3 position);
    // The success window's reward: back to the theme map, the theme's pet owned, its window shown.
    void OnPetRewardEvent();
    // The shop's picture tap: the pet's window; an owned pet becomes the selected one.
    void OnPetRewardEvent(int Idx);
    void SetSelectPet(PetType pet);
    bool OnHasPet(PetType pet) const { return m_PetDataManager.HasPet(pet); }
    void OnLoadPet(int Idx);
    // True when the pet of the theme being played is not owned yet.
    bool OnEnableHasPet() const;
    // Loads the pet table of the device language.
    void OnChecktheDevicelanguage();

    const std::vector<CSVReader::Row>& PetItemData() const { return m_PetItemData; }
    const std::string& CatalogueName() const { return m_strCatalogue; }
    ::PetDataManager& PetDataManager() { return m_PetDataManager; }
    const ::PetDataManager& PetDataManager() const { return m_PetDataManager; }
    PetObject* ShownPet() const { return m_PetObject; }
    const std::vector<PetObject*>& PetPool() const { return m_PetPoolList; }
    Vector3 LastPetPosition() const { return m_vLastPetPosition; }

    std::string PetPath = "Player/Pet/Pet";

  protected:
    void Start() override;

  private:
    void MakePets();
    void OpenWindow(int Idx, bool bGotoShop);

    // The pets, made under this node.
    PetObject* m_PetObject = nullptr;
    std::vector<PetObject*> m_PetPoolList;
    ::PetDataManager m_PetDataManager;
    std::vector<CSVReader::Row> m_PetItemData;
    std::string m_strCatalogue;
    Vector3 m_vLastPetPosition;
    bool m_bStarted = false;
    StaticInstance<PetManager> m_StaticInstance{instance, this};
};
