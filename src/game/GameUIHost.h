#pragma once
// What the stage process, the inventory and the solution show need from the UI above them: the
// result windows, the menu screens a stage returns to, and the pause window's quit list. The stage
// context puts one in place; without one (a bare test world) those parts simply have no UI to use.

#include "data/GameDelegates.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <string_view>

// A callback list that lives on a scene part: usable only while the part does.
struct PartDelegate
{
    Handle<Behaviour> part;
    OnVoidDelegate* list = nullptr; // inside `part`

    OnVoidDelegate* Get() const { return part ? list : nullptr; }
};

class GameUIHost
{
  public:
    virtual ~GameUIHost() = default;

    static GameUIHost* Current() { return s_Current; }
    static void SetCurrent(GameUIHost* host) { s_Current = host; }

    // Shows an in-game window by name, through its own opening operation when it has one.
    virtual void OpenWindow(std::string_view name, const char* operation) = 0;
    // Leaving a stage: the in-game display goes.
    virtual void HideInGameDisplay() = 0;
    // The theme map or the stage screen, shown and renewed (the stage screen on its first page or
    // on the page it was left on).
    virtual void ShowMenu(bool bThemaAtivce, bool bReturn1Page) = 0;
    // The pause window's GameQuit list (quit or restart from the pause window); empty when none.
    virtual PartDelegate PauseGameQuit() = 0;

  private:
    static inline GameUIHost* s_Current = nullptr;
};
