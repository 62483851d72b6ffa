#pragma once
// The registry of UI parts by group and name. Grows with the UI framework: windows shown one at a
// time and the touch-blocking list join it there.

#include "data/GameEnums.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <map>
#include <vector>
#include <string>
#include <string_view>

class UIManager;
class Node;

class UIFindManager : public Behaviour
{
    TS_BEHAVIOUR(UIFindManager)
  public:
    static inline UIFindManager* instance = nullptr;

    UIFindManager();
    ~UIFindManager() override;

    void OnInit(UIManager* FindObject, UIType _UIType, const std::string& ObjectType);
    // None when the group or the name is not registered; never creates anything.
    UIManager* OnFindUIObject(UIType _UIType, std::string_view ObjectType) const;
    void OnInGameUIAtive(bool bAtive);
    // False while a window that blocks touch input is shown.
    bool OnPlayerIsEnalbeTouchInput() const;

    std::vector<Node*> m_TouchInputStopUI;

    bool m_bInGameUI = false;
    int m_iInGameUIAtiveCount = 0;

  private:
    std::map<UIType, std::map<std::string, Handle<UIManager>, std::less<>>> m_ObjectDictionary;
};
