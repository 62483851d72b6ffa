#include "ui/AimReadoutUI.h"

#include "engine/ui/UIText.h"

#include <algorithm>
#include <charconv>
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
    return {buf, WriteText(shown, buf, sizeof buf)};
}

std::size_t AimReadoutUI::WriteText(const Shown& shown, char* buf, std::size_t size)
{
    // Written by hand: the read-out changes on most frames of a drag, and printf's float path costs
    // more than the rest of the aim's frame. Angles far out of any aim go through printf.
    if (!std::isfinite(shown.angle) || std::fabs(shown.angle) >= 1e9)
    {
        const int n = !shown.power ? std::snprintf(buf, size, "%.1f°", shown.angle)
                                   : std::snprintf(buf, size, "%.1f° · %ld %%", shown.angle, shown.percent);
        return n < 0 ? 0 : std::min(static_cast<std::size_t>(n), size - 1);
    }
    char* out = buf;
    char* const end = buf + size;
    if (std::signbit(shown.angle))
    {
        *out++ = '-'; // "-0.0" too, as printf writes it
    }
    const long long tenths = std::llround(std::fabs(shown.angle) * 10.0);
    out = std::to_chars(out, end, tenths / 10).ptr;
    *out++ = '.';
    *out++ = static_cast<char>('0' + tenths % 10);
    auto put = [&](std::string_view s)
    {
        std::memcpy(out, s.data(), s.size());
        out += s.size();
    };
    put("°");
    if (shown.power)
    {
        put(" · ");
        out = std::to_chars(out, end, shown.percent).ptr;
        put(" %");
    }
    return static_cast<std::size_t>(out - buf);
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
    char buf[64];
    m_strShown.assign(buf, WriteText(shown, buf, sizeof buf));
    m_Text->SetText(m_strShown);
    m_Shown = shown;
    m_bShown = true;
}
