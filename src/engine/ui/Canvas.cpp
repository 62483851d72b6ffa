/*
 * Keeps the enabled canvases in a list sorted for drawing and works out how many screen pixels one
 * canvas unit covers. Size and the conversions in the header all go through ScaleFactor, which
 * recalculates only when one of its inputs has changed.
 */
#include "engine/ui/Canvas.h"

#include "engine/Camera.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

TS_REGISTER(Canvas, Behaviour,
            [](TypeBuilder<Canvas>& t)
            {
                t.Property("referenceResolution", &Canvas::SetReferenceResolution)
                    .Field("matchWidthOrHeight", &Canvas::m_fMatchWidthOrHeight)
                    .Field("fitInside", &Canvas::m_bFitInside)
                    .Field("sortingOrder", &Canvas::m_iSortingOrder);
            })

namespace
{
std::vector<Canvas*> g_canvases;
}

const std::vector<Canvas*>& Canvas::All()
{
    return g_canvases;
}

void Canvas::OnEnable()
{
    g_canvases.push_back(this);
    // Stable, so canvases of equal order stay in the order they were enabled: a new 0 joining 0
    // and 5 lands between them.
    std::stable_sort(g_canvases.begin(), g_canvases.end(),
                     [](const Canvas* a, const Canvas* b)
                     { return a->m_iSortingOrder < b->m_iSortingOrder; });
}

void Canvas::OnDisable()
{
    std::erase(g_canvases, this);
}

void Canvas::SetReferenceResolution(Vector2 r)
{
    m_vReferenceResolution = r;
    Node::MarkUITreeChanged(); // every rectangle on it moves
}

float Canvas::ScaleFactor() const
{
    ScaleMemo& m = m_scaleMemo;
    // The match and fit fields can be written directly, without a setter, so every input is
    // compared here.
    if (m.width == Screen::Width() && m.height == Screen::Height() && m.reference == m_vReferenceResolution &&
        m.match == m_fMatchWidthOrHeight && m.fitInside == m_bFitInside)
    {
        return m.scale;
    }
    const float w = static_cast<float>(Screen::Width()) / std::max(1.0f, m_vReferenceResolution.x);
    const float h = static_cast<float>(Screen::Height()) / std::max(1.0f, m_vReferenceResolution.y);
    float scale = 0.0f;
    if (m_bFitInside)
    {
        scale = std::min(w, h);
    }
    else
    {
        const float t = Mathf::Clamp01(m_fMatchWidthOrHeight);
        // A 1280x1440 screen with a 2560x1440 reference gives w = 0.5 and h = 1; at t = 0.5 the
        // scale is 2^-0.5, about 0.71, where fitting inside gives 0.5.
        scale = std::exp2(std::log2(w) * (1.0f - t) + std::log2(h) * t);
    }
    m = {Screen::Width(),       Screen::Height(), m_vReferenceResolution,
         m_fMatchWidthOrHeight, m_bFitInside,     scale};
    return scale;
}

Vector2 Canvas::Size() const
{
    const float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}
