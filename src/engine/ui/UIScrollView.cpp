#include "engine/ui/UIScrollView.h"

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

#include <algorithm>

TS_REGISTER(UIScrollView, Behaviour,
            [](TypeBuilder<UIScrollView>& t)
            { t.Field("content", &UIScrollView::m_Content).Field("clip", &UIScrollView::m_bClip); })

namespace
{
// How far the content can move: from its left edge at the view's left to its right edge at the view's right.
bool Range(const UIScrollView& view, UIRect& content, float& lo, float& hi)
{
    UIRect* rect = view.GetNode()->GetComponent<UIRect>();
    if (rect == nullptr)
    {
        return false;
    }
    const CanvasRect v = rect->Rect();
    const CanvasRect c = content.Rect();
    const float x = content.AnchoredPosition().x;
    // x at which the content's left edge meets the view's left edge, and likewise for the right.
    hi = x + (v.min.x - c.min.x);
    lo = x + (v.max.x - c.max.x);
    if (lo > hi)
    {
        lo = hi; // content narrower than the view: it stays at the left
    }
    return true;
}
} // namespace

void UIScrollView::OnDrag(const PointerEvent& e)
{
    if (m_Content == nullptr)
    {
        return;
    }
    Canvas* canvas = GetNode()->GetComponentInParent<Canvas>();
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    Vector2 p = m_Content->AnchoredPosition();
    m_Content->SetAnchoredPosition({p.x + e.delta.x / scale, p.y});
    Clamp();
}

void UIScrollView::Clamp()
{
    float lo = 0.0f;
    float hi = 0.0f;
    if (m_Content == nullptr || !Range(*this, *m_Content, lo, hi))
    {
        return;
    }
    Vector2 p = m_Content->AnchoredPosition();
    m_Content->SetAnchoredPosition({std::clamp(p.x, lo, hi), p.y});
}

float UIScrollView::NormalizedPosition() const
{
    float lo = 0.0f;
    float hi = 0.0f;
    if (m_Content == nullptr || !Range(*this, *m_Content, lo, hi) || hi - lo < 1e-3f)
    {
        return 0.0f;
    }
    return (hi - m_Content->AnchoredPosition().x) / (hi - lo);
}

void UIScrollView::SetNormalizedPosition(float t)
{
    float lo = 0.0f;
    float hi = 0.0f;
    if (m_Content == nullptr || !Range(*this, *m_Content, lo, hi))
    {
        return;
    }
    Vector2 p = m_Content->AnchoredPosition();
    m_Content->SetAnchoredPosition({hi - Mathf::Clamp01(t) * (hi - lo), p.y});
}
