/*
 * Registers the image's fields under their serialized names; fillAmount goes through SetFillAmount
 * instead of straight to the member, so a value such as 1.5 is clamped to 1.
 */
#include "engine/ui/UIImage.h"

TS_REGISTER(UIImage, Behaviour,
            [](TypeBuilder<UIImage>& t)
            {
                t.Field("sprite", &UIImage::m_strSprite)
                    .Field("color", &UIImage::m_Color)
                    .Field("filled", &UIImage::m_bFilled)
                    .Field("fillMethod", &UIImage::m_eFillMethod)
                    .Property("fillAmount", &UIImage::SetFillAmount)
                    .Field("preserveAspect", &UIImage::m_bPreserveAspect)
                    .Field("raycastTarget", &UIImage::m_bRaycastTarget);
            })
