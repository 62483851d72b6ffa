/*
 * Turns power and angle into the two texts of the read-out, each written only if its label exists.
 * The formatting is done by static functions that keep no state.
 */
#include "ui/BallTextUI.h"

#include "engine/ui/UIText.h"

#include <cmath>
#include <cstdio>

TS_REGISTER(
    BallTextUI, BallUIManager,
    [](TypeBuilder<BallTextUI>& t)
    { t.Field("m_ForceText", &BallTextUI::m_ForceText).Field("m_AngleText", &BallTextUI::m_AngleText); })

void BallTextUI::OnInitUI()
{
    m_strUIName = std::string(kName);
    m_UIType = UIType::BallUIType;
}

void BallTextUI::OnRenewText(float fForce, float fAngle)
{
    if (m_ForceText != nullptr)
    {
        m_ForceText->SetText(ForceText(fForce));
    }
    if (m_AngleText != nullptr)
    {
        m_AngleText->SetText(AngleText(fAngle));
    }
}

std::string BallTextUI::ForceText(float fForce)
{
    // The product stays in single precision, as the bar's fill does.
    const float percent = fForce * 100.0f;
    // The cast drops the fraction, so 0.999 reads "99" and only a full 1.0 reads "100".
    return std::to_string(static_cast<long long>(percent));
}

namespace
{
std::string Grouped(long long whole)
{
    std::string digits = std::to_string(whole);
    // Works from the right so that earlier insertions don't shift later ones: "1234567" becomes
    // "1234,567" at i = 4, then "1,234,567" at i = 1.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    {
        digits.insert(static_cast<size_t>(i), ",");
    }
    return digits;
}
} // namespace

std::string BallTextUI::AngleText(float fAngle)
{
    // Handled first because infinity would pass the whole-number test below and NaN has no valid
    // rounding to an integer.
    if (!std::isfinite(fAngle))
    {
        return fAngle != fAngle ? "NaN" : (fAngle > 0 ? "Infinity" : "-Infinity");
    }
    if (fAngle == std::trunc(fAngle))
    {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(fAngle));
        // Negative zero prints as "-0"; the sign is dropped here.
        return buf[0] == '-' && buf[1] == '0' && buf[2] == '\0' ? "0" : buf;
    }
    // One decimal, halves away from zero, with group separators.
    const long long tenths = std::llround(std::fabs(static_cast<double>(fAngle)) * 10.0);
    if (tenths == 0)
    {
        return "0.0";
    }
    // The sign is kept apart because integer division loses it: -0.5 gives 5 tenths, whose whole
    // part is just 0.
    const std::string sign = fAngle < 0.0f ? "-" : "";
    return sign + Grouped(tenths / 10) + "." + std::to_string(tenths % 10);
}
