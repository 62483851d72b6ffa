#pragma once
// Base of every UI part: before its first frame it registers under its group and name.
// Grows with the UI framework: placement for the screen shape joins it there.

#include "data/GameEnums.h"
#include "engine/Behaviour.h"

#include <string>

class UIManager : public Behaviour
{
    TS_BEHAVIOUR(UIManager)
  public:
    void Show(bool shown);
    bool IsShown() const;

    UIType m_UIType = UIType::MenuUIType;
    std::string m_strUIName;

  protected:
    void Start() override;
};
