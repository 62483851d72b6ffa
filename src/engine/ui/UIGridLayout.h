#pragma once
// Lays its active children out in a grid of equal cells, row by row from the top-left of its
// rectangle. With `columns` 0 as many columns fit as the width allows.

#include "engine/Behaviour.h"
#include "engine/Math.h"

class UIGridLayout : public Behaviour
{
    TS_BEHAVIOUR(UIGridLayout)
  public:
    void Layout();

    Vector2 m_vCellSize{200.0f, 200.0f};
    Vector2 m_vSpacing{20.0f, 20.0f};
    Vector2 m_vPadding{0.0f, 0.0f};
    int m_iColumns = 0;
    bool m_bFitContent = false; // grow the rectangle's width to hold every column

  protected:
    void LateUpdate() override { Layout(); }
    void OnEnable() override { Layout(); }
};
