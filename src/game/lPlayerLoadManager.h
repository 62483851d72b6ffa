#pragma once
// The progress manager as the stage loader, the registry, the launcher and the judgement see it.

#include "data/GameDelegates.h"

class lPlayerManager;

class lPlayerLoadManager
{
public:
    virtual ~lPlayerLoadManager() = default;
    // The stage loader has placed the objects.
    virtual void OnLoadComplete() = 0;
    // The stage is ready (the registry's BallListInput, and again when a tutorial closes).
    virtual void OnObjectInitComplete() = 0;
    // Run when a stage's launch cycle starts.
    virtual OnVoidDelegate& OnStartGame() = 0;
    virtual void SetPlayerManagerInterface(lPlayerManager* manager) = 0;
    // Writes the progress file.
    virtual void OnFileSave() = 0;
    // Whether the player bought the removal of advertisements.
    virtual bool AdRemove() const = 0;
};
