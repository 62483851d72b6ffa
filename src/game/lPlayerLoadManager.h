#pragma once
// The progress manager as the stage loader and the registry see it.

class lPlayerLoadManager
{
  public:
    virtual ~lPlayerLoadManager() = default;
    // The stage loader has placed the objects.
    virtual void OnLoadComplete() = 0;
    // The stage is ready (the registry's BallListInput).
    virtual void OnObjectInitComplete() = 0;
};
