#pragma once
// A horizontal scroll view: dragging over it moves its content sideways, kept so that the content
// always covers the view. Children outside the view are clipped when drawn.

#include "engine/Behaviour.h"

class UIRect;

class UIScrollView : public Behaviour
{
    TS_BEHAVIOUR(UIScrollView)
    TS_ENGINE_SLOT(UIScrollView)
  public:
    // 0: content's left edge at the view's left; 1: right edges together.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float t);

    UIRect* m_Content = nullptr;
    bool m_bClip = true;

    bool HandlesPointer() const override { return true; }
    void OnDrag(const PointerEvent& e) override;

  private:
    void Clamp();
};
