/*
 * Registers the label as a Behaviour and ties names to its members, so that its text, font size,
 * colour and layout options can be reached by name.
 */
#include "engine/ui/UIText.h"

TS_REGISTER(UIText, Behaviour,
            [](TypeBuilder<UIText>& t)
            {
                t.Field("text", &UIText::m_strText)
                    .Field("fontSize", &UIText::m_fFontSize)
                    .Field("color", &UIText::m_Color)
                    .Field("align", &UIText::m_eAlign)
                    .Field("bold", &UIText::m_bBold)
                    .Field("wrap", &UIText::m_bWrap)
                    .Field("raycastTarget", &UIText::m_bRaycastTarget)
                    .Field("shadow", &UIText::m_fShadow);
            })
