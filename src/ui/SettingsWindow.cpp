/*
 * Turns the player's stored choices into rows of one button and one label. A click reaches OnRow
 * with its row number fixed at compile time, and OnStep writes the next value to PlayerSettings,
 * after which Refresh rewrites the labels from there. The window keeps no copy of the values, so
 * PlayerSettings stays the one source. Rows, handlers, buttons and labels are matched by index
 * alone and must keep the same order.
 */
#include "ui/SettingsWindow.h"

#include "engine/PlayerSettings.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/UITexts.h"
#include "services/SoundManager.h"
#include "ui/UIFindManager.h"
#include "world/StageContext.h"

#include <array>
#include <cmath>
#include <span>

TS_REGISTER(SettingsWindow, UIManager,
            [](TypeBuilder<SettingsWindow>& t)
            {
                t.Field("m_ValueButtons", &SettingsWindow::m_ValueButtons)
                    .Field("m_ValueTexts", &SettingsWindow::m_ValueTexts)
                    .Field("m_CloseButton", &SettingsWindow::m_CloseButton)
                    .Field("m_OpenButton", &SettingsWindow::m_OpenButton)
                    .Operation("OnOpen", &SettingsWindow::OnOpen)
                    .Operation("OnClose", &SettingsWindow::OnClose);
            })

namespace
{
// A press turns it down a step; from silence it comes back at full.
constexpr std::array<float, 5> kVolumes{1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
// "" follows the desktop's language.
constexpr std::array<const char*, 5> kLanguages{"", "en", "ko", "th", "vi"};
// Each language by its own name, so a player who cannot read the current one still finds theirs.
constexpr std::array<const char*, 5> kLanguageNames{"System", "English", "한국어", "ไทย", "Tiếng Việt"};

// Finds the entry closest to the value, so a stored value that is not in the list still has a
// place in it. The strict comparison lets the earlier entry win a tie: 0.375 among the volumes
// lies midway between 0.5 and 0.25 and gives index 2, the 0.5.
template <typename T> size_t NearestIndex(std::span<const T> values, double value)
{
    size_t best = 0;
    for (size_t i = 1; i < values.size(); ++i)
    {
        if (std::fabs(static_cast<double>(values[i]) - value) <
            std::fabs(static_cast<double>(values[best]) - value))
        {
            best = i;
        }
    }
    return best;
}

// Steps on from the nearest entry and wraps at the end. A volume of 0.6 counts as 0.5 and goes to
// 0.25; 0 is index 4, and (4 + 1) % 5 leads back to index 0, full volume. The list must not be
// empty, since its size is the divisor.
template <typename T> T Next(std::span<const T> values, double current)
{
    return values[(NearestIndex(values, current) + 1) % values.size()];
}

std::string Percent(float v)
{
    // Rounded rather than cut, so a product a hair under a whole number does not read one percent
    // too low.
    return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%";
}

std::string OnOff(bool on)
{
    return UITexts::Get(on ? "On" : "Off");
}

size_t LanguageIndex()
{
    const std::string code = PlayerSettings::Language();
    for (size_t i = 0; i < kLanguages.size(); ++i)
    {
        if (code == kLanguages[i])
        {
            return i;
        }
    }
    // An unknown code counts as the system entry, so the next press moves on to "en".
    return 0;
}
} // namespace

void SettingsWindow::OnInitUI()
{
    NameAfterNode(UIType::WindowUIType);
    using Handler = void (SettingsWindow::*)();
    // The click takes a handler without arguments, hence one OnRow instance for each row. A row
    // added to Row needs its entry here too: the array is sized by RowCount, and a missing entry
    // would be a null handler.
    static constexpr std::array<Handler, RowCount> handlers{
        &SettingsWindow::OnRow<0>, &SettingsWindow::OnRow<1>, &SettingsWindow::OnRow<2>,
        &SettingsWindow::OnRow<3>, &SettingsWindow::OnRow<4>, &SettingsWindow::OnRow<5>,
        &SettingsWindow::OnRow<6>, &SettingsWindow::OnRow<7>, &SettingsWindow::OnRow<8>,
        &SettingsWindow::OnRow<9>};
    for (size_t i = 0; i < m_ValueButtons.size() && i < handlers.size(); ++i)
    {
        if (UIButton* button = m_ValueButtons[i])
        {
            button->OnClick().Add(this, handlers[i]);
            if (StageContext::UIRegistry() != nullptr)
            {
                StageContext::UIRegistry()->OnAddClickSound(button);
            }
        }
    }
    // Get turns the handle into a plain pointer, as both items of the list must have one type.
    for (UIButton* button : {m_CloseButton, m_OpenButton.Get()})
    {
        if (button != nullptr && StageContext::UIRegistry() != nullptr)
        {
            StageContext::UIRegistry()->OnAddClickSound(button);
        }
    }
    if (m_CloseButton != nullptr)
    {
        m_CloseButton->OnClick().Add(this, &SettingsWindow::OnClose);
    }
    if (m_OpenButton != nullptr)
    {
        m_OpenButton->OnClick().Add(this, &SettingsWindow::OnOpen);
    }
}

void SettingsWindow::OnOpen()
{
    // Labels are filled before the window appears, so it opens with the current values even if
    // they changed elsewhere.
    Refresh();
    Show(true);
}

void SettingsWindow::OnClose()
{
    Show(false);
}

std::string SettingsWindow::ValueText(Row row) const
{
    switch (row)
    {
    case Fullscreen:
        return OnOff(PlayerSettings::Fullscreen());
    case VSync:
        return OnOff(PlayerSettings::VSync());
    case FrameCap:
        // A cap of 0 stands for no cap and gets a word instead of a number.
        return PlayerSettings::FrameCap() == 0 ? UITexts::Get("Unlimited")
                                               : std::to_string(PlayerSettings::FrameCap());
    case FrameRate:
        return OnOff(PlayerSettings::ShowFrameRate());
    case MusicVolume:
        return Percent(PlayerSettings::MusicVolume());
    case SoundVolume:
        return Percent(PlayerSettings::SoundVolume());
    case Language:
    {
        const size_t i = LanguageIndex();
        // Only the system entry goes through the translated texts; the language names are shown as
        // written.
        return i == 0 ? UITexts::Get(kLanguageNames[0]) : std::string(kLanguageNames[i]);
    }
    case HazardShapes:
        return OnOff(PlayerSettings::HazardShapes());
    case SlowMotion:
        // Normal speed or above reads as off; a play speed of 0.8 reads 80%.
        return PlayerSettings::PlaySpeed() >= 1.0f ? UITexts::Get("Off")
                                                   : Percent(PlayerSettings::PlaySpeed());
    case TextSize:
        return Percent(PlayerSettings::TextScale());
    case RowCount:
        break;
    }
    return {};
}

void SettingsWindow::OnStep(Row row)
{
    switch (row)
    {
    case Fullscreen:
        PlayerSettings::SetFullscreen(!PlayerSettings::Fullscreen());
        break;
    case VSync:
        PlayerSettings::SetVSync(!PlayerSettings::VSync());
        break;
    case FrameCap:
        PlayerSettings::SetFrameCap(Next(PlayerSettings::FrameCaps(), PlayerSettings::FrameCap()));
        break;
    case FrameRate:
        PlayerSettings::SetShowFrameRate(!PlayerSettings::ShowFrameRate());
        break;
    case MusicVolume:
        PlayerSettings::SetMusicVolume(Next(std::span<const float>(kVolumes), PlayerSettings::MusicVolume()));
        break;
    case SoundVolume:
        PlayerSettings::SetSoundVolume(Next(std::span<const float>(kVolumes), PlayerSettings::SoundVolume()));
        break;
    case Language:
        // The texts are read at start: the new language shows from the next one.
        PlayerSettings::SetLanguage(kLanguages[(LanguageIndex() + 1) % kLanguages.size()]);
        break;
    case HazardShapes:
        PlayerSettings::SetHazardShapes(!PlayerSettings::HazardShapes());
        break;
    case SlowMotion:
        PlayerSettings::SetPlaySpeed(Next(PlayerSettings::PlaySpeeds(), PlayerSettings::PlaySpeed()));
        break;
    case TextSize:
        PlayerSettings::SetTextScale(Next(PlayerSettings::TextScales(), PlayerSettings::TextScale()));
        break;
    case RowCount:
        // The count is not a row, so nothing is stored or redrawn.
        return;
    }
    // Runs after the switch, when the new volume is already stored, so the sound manager is not
    // told too early.
    if ((row == MusicVolume || row == SoundVolume) && StageContext::Sound() != nullptr)
    {
        StageContext::Sound()->OnVolumeChanged();
    }
    // Rereads every row, so the labels show what PlayerSettings now returns rather than what was
    // asked for.
    Refresh();
}

void SettingsWindow::Refresh()
{
    // The label's index is cast straight to Row. Fewer labels than rows are allowed, and surplus
    // ones are left alone.
    for (size_t i = 0; i < m_ValueTexts.size() && i < RowCount; ++i)
    {
        if (m_ValueTexts[i] != nullptr)
        {
            m_ValueTexts[i]->SetText(ValueText(static_cast<Row>(i)));
        }
    }
}
