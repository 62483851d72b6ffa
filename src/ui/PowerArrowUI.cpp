#include "ui/PowerArrowUI.h"

TS_REGISTER(PowerArrowUI, UIManager,
            [](TypeBuilder<PowerArrowUI>& t) { t.Field("m_fFill", &PowerArrowUI::m_fFill); })

float PowerArrowUI::OnEndPowerStrength()
{
    const float fill = m_fFill;
    m_fFill = 0.0f;
    return fill;
}
