#include "ui/AimReadoutUI.h"

#include "engine/ui/UIText.h"

#include <cmath>
#include <cstdio>
#include <cstring>

TS_REGISTER(AimReadoutUI, BallUIManager,
            [](TypeBuilder<AimReadoutUI>& t) { t.Field("m_Text", &AimReadoutUI::m_Text); })

void AimReadoutUI::OnInitUI()
{
    m_strUIName = std::string(kName);
    m_UIType = UIType::BallUIType;
}

AimReadoutUI::Shown AimReadoutUI::ShownOf(float fAngle, float fPower)
{
    Shown shown;
    shown.angle = std::round(static_cast<double>(fAngle) * 10.0) / 10.0;
    // Whole percent, rounded as a person reads the bar (the fine keys step by 1 %).
    shown.power = !(fPower < 0.0f);
    shown.percent = shown.power ? std::lround(static_cast<double>(fPower) * 100.0) : 0;
    return shown;
}

std::string AimReadoutUI::ReadoutText(float fAngle, float fPower)
{
    return TextOf(ShownOf(fAngle, fPower));
}

std::string AimReadoutUI::TextOf(const Shown& shown)
{
    char buf[64];
    if (!shown.power)
    {
        std::snprintf(buf, sizeof buf, "%.1f°", shown.angle);
    }
    else
    {
        std::snprintf(buf, sizeof buf, "%.1f° · %ld %%", shown.angle, shown.percent);
    }
    return buf;
}

void AimReadoutUI::OnRenewReadout(float fAngle, float fPower)
{
    if (m_Text == nullptr)
    {
        return;
    }
    // The text is made from the rounded numbers alone: while they are what the shown text was made
    // from, writing it again would change nothing. The angle is compared bit for bit on purpose: it
    // is a rounded value, equal only when it prints the same.
    const Shown shown = ShownOf(fAngle, fPower);
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (m_bShown && std::memcmp(&shown.angle, &m_Shown.angle, sizeof shown.angle) == 0 &&
        shown.power == m_Shown.power && shown.percent == m_Shown.percent && m_Text->Text() == m_strShown)
    {
        return;
    }
    m_strShown = TextOf(shown);
    m_Text->SetText(m_strShown);
    m_Shown = shown;
    m_bShown = true;
}
