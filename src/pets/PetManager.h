#pragma once
// The pets. Grows with the pets: for now it knows where the launcher wants the selected pet shown.

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/StaticInstance.h"

class PetManager : public Behaviour
{
    TS_BEHAVIOUR(PetManager)
  public:
    static inline PetManager* instance = nullptr;

    void OnPetAtive(Vector3 position);
    Vector3 LastPetPosition() const { return m_vLastPetPosition; }

  private:
    Vector3 m_vLastPetPosition;
    StaticInstance<PetManager> m_StaticInstance{instance, this};
};
