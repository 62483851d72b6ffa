/*
 * Ties each property name to its setter, not to the field, so values given by name follow the same
 * rules: a fillAmount of 1.5 is clamped to 1.
 */
#include "engine/SpriteRenderer.h"

TS_REGISTER(SpriteRenderer, Behaviour,
            [](TypeBuilder<SpriteRenderer>& t)
            {
                t.Property("sprite", &SpriteRenderer::SetSprite);
                t.Property("color", &SpriteRenderer::SetColor);
                t.Property("flipX", &SpriteRenderer::SetFlipX);
                t.Property("flipY", &SpriteRenderer::SetFlipY);
                t.Property("sortingLayer", &SpriteRenderer::SetSortingLayer);
                t.Property("order", &SpriteRenderer::SetOrder);
                t.Property("fillAmount", &SpriteRenderer::SetFillAmount);
            })
