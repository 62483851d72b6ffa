#pragma once
// What the pets need from the game flow and the UI above them: the success and fail lists their
// reactions join, the loader's BuffEnd that sends them back to idle, the theme being played, the
// return to the theme map and the pet window. The stage context puts one in place; without one (a
// bare test world) a pet simply has nothing to react to.

#include "data/GameDelegates.h"

#include <string>

class PetHost
{
  public:
    virtual ~PetHost() = default;

    static PetHost* Current() { return s_Current; }
    static void SetCurrent(PetHost* host) { s_Current = host; }

    // The success manager's success list, the fail window's fail list, the loader's BuffEnd; or null.
    virtual OnVoidDelegate* SuccessDelegate() = 0;
    virtual OnVoidDelegate* FailDelegate() = 0;
    virtual OnVoidDelegate* BuffEnd() = 0;
    virtual int ThemaIndex() = 0;
    // The stage process's return to the theme map.
    virtual void OnMenuReturn() = 0;
    // Opens the pet window ("PetEventWindow").
    virtual void OnInitUIText(int Idx, const std::string& PetName, const std::string& UnLockCondition,
                              const std::string& PetScipts, bool bGotoShop) = 0;

  private:
    static inline PetHost* s_Current = nullptr;
};
