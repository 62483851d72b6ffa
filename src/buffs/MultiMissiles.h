#pragma once
// One copy of a split ball, tag "Multiplemissile": it flies under physics from the ball's place and
// reaches obstacles as a moving object, not as a ball. It registers as a multiple missile each time
// it is sent off; on every deactivation it looks like a fresh copy again.

#include "world/DynamicObject.h"

class MultiMissiles : public DynamicObject
{
    TS_BEHAVIOUR(MultiMissiles)
  public:
    void OnInitObject() override;

  protected:
    void Awake() override;
    void OnDisable() override;
};
