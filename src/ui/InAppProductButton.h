#pragma once
// A product button of the gold shop: a click buys its product through the window.

#include "engine/Behaviour.h"

#include <string>

class InAppWindowUI;

class InAppProductButton : public Behaviour
{
    TS_BEHAVIOUR(InAppProductButton)
  public:
    void OnBuy();

    std::string m_ProductId;
    // The window this button sits in.
    InAppWindowUI* m_Window = nullptr;

  protected:
    void Start() override;
};
