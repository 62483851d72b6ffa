/*
 * Formats the aiming angle, and the power when there is one, into one line of text for the label.
 */
#include "ui/AimReadoutUI.h"

#include "engine/ui/UIText.h"

#include <cmath>
#include <cstdio>

TS_REGISTER(AimReadoutUI, BallUIManager,
            [](TypeBuilder<AimReadoutUI>& t) { t.Field("m_Text", &AimReadoutUI::m_Text); })

void AimReadoutUI::OnInitUI()
{
    m_strUIName = std::string(kName);
    m_UIType = UIType::BallUIType;
}

std::string AimReadoutUI::ReadoutText(float fAngle, float fPower)
{
    char buf[64];
    // Rounding to tenths first sends halves away from zero, which the print format alone would not
    // do for exact ties: 0.25 becomes 2.5, then 3, and prints as "0.3" rather than "0.2".
    const double angle = std::round(static_cast<double>(fAngle) * 10.0) / 10.0;
    if (fPower < 0.0f)
    {
        std::snprintf(buf, sizeof buf, "%.1f°", angle);
    }
    else
    {
        // Whole percent, rounded as a person reads the bar (the fine keys step by 1 %).
        const long percent = std::lround(static_cast<double>(fPower) * 100.0);
        std::snprintf(buf, sizeof buf, "%.1f° · %ld %%", angle, percent);
    }
    return buf;
}

void AimReadoutUI::OnRenewReadout(float fAngle, float fPower)
{
    if (m_Text != nullptr)
    {
        m_Text->SetText(ReadoutText(fAngle, fPower));
    }
}
