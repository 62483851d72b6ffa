#pragma once
// A UI part that is itself a button: before anything else its button plays the click sound.

#include "ui/UIManager.h"

class UIButton;

class ButtonManager : public UIManager
{
    TS_BEHAVIOUR(ButtonManager)
  public:
    UIButton* Button() const { return m_Button; }

  protected:
    void Start() override;

    // On this node.
    UIButton* m_Button = nullptr;
};
