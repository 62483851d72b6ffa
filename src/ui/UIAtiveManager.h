#pragma once
// The windows that exclude each other (result, continue, fail and pause windows, the buff shop).
// Each calls OnInitUIObjectList whenever it is shown: the first call only records it (every such
// window is shown once while the scene starts), later ones hide the others.

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/StaticInstance.h"

#include <vector>

class Node;

class UIAtiveManager : public Behaviour
{
    TS_BEHAVIOUR(UIAtiveManager)
  public:
    static inline UIAtiveManager* Instance = nullptr;

    void OnInitUIObjectList(Node* AtiveObject);

    std::vector<Handle<Node>> m_UIObjectList;

  private:
    StaticInstance<UIAtiveManager> m_StaticInstance{Instance, this};
};
