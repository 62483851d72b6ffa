// The player's choices come back after a restart; values the game cannot use read as the
// nearest it can.

#include "engine/PlayerSettings.h"

#include "engine/Settings.h"

#include <gtest/gtest.h>

namespace
{
// Checks the player's choices in both directions: one test sets them through PlayerSettings and
// reads them back after Settings has reloaded, the other feeds raw JSON to Settings and reads it
// through the PlayerSettings getters, which must turn it into usable values.
TEST(PlayerSettingsTest, ChoicesSurviveARestart)
{
    // A first start: the defaults.
    EXPECT_EQ(PlayerSettings::FrameCap(), 60);
    EXPECT_TRUE(PlayerSettings::VSync());
    EXPECT_FALSE(PlayerSettings::Fullscreen());
    int w = 0;
    int h = 0;
    // With no size stored the call returns false, so the result has to be checked before w and h
    // are used.
    EXPECT_FALSE(PlayerSettings::WindowSize(w, h));
    EXPECT_FLOAT_EQ(PlayerSettings::MusicVolume(), 1.0f);
    EXPECT_EQ(PlayerSettings::Language(), "");
    EXPECT_FLOAT_EQ(PlayerSettings::PlaySpeed(), 1.0f);

    const unsigned revision = PlayerSettings::Revision();
    PlayerSettings::SetFrameCap(0);
    PlayerSettings::SetVSync(false);
    PlayerSettings::SetShowFrameRate(true);
    PlayerSettings::SetFullscreen(true);
    PlayerSettings::SetWindowSize(1600, 900);
    PlayerSettings::SetMusicVolume(0.4f);
    PlayerSettings::SetSoundVolume(0.0f);
    PlayerSettings::SetLanguage("th");
    PlayerSettings::SetHazardShapes(true);
    PlayerSettings::SetPlaySpeed(0.5f);
    PlayerSettings::SetTextScale(1.5f);
    EXPECT_GT(PlayerSettings::Revision(), revision);

    // No save call comes before this, so the setters must already have written their values to the
    // file.
    Settings::Reload(); // as the next start reads the file
    // Zero is a choice of its own: taken for a missing value, it would come back as the default
    // 60.
    EXPECT_EQ(PlayerSettings::FrameCap(), 0);
    EXPECT_FALSE(PlayerSettings::VSync());
    EXPECT_TRUE(PlayerSettings::ShowFrameRate());
    EXPECT_TRUE(PlayerSettings::Fullscreen());
    ASSERT_TRUE(PlayerSettings::WindowSize(w, h));
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 900);
    EXPECT_FLOAT_EQ(PlayerSettings::MusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(PlayerSettings::SoundVolume(), 0.0f);
    EXPECT_EQ(PlayerSettings::Language(), "th");
    EXPECT_TRUE(PlayerSettings::HazardShapes());
    EXPECT_FLOAT_EQ(PlayerSettings::PlaySpeed(), 0.5f);
    EXPECT_FLOAT_EQ(PlayerSettings::TextScale(), 1.5f);
}

TEST(PlayerSettingsTest, HandEditedValuesSnapToWhatTheGameOffers)
{
    std::string error;
    ASSERT_TRUE(Settings::ReadFromText(R"({"FrameCap": 100, "MusicVolume": 7, "SoundVolume": -1,
        "PlaySpeed": 0.1, "TextScale": 9, "Language": "xx", "WindowWidth": 5, "WindowHeight": 99999})",
                                       error))
        << error;
    // 100 is 20 away from 120 but 40 away from 60, so it goes up.
    EXPECT_EQ(PlayerSettings::FrameCap(), 120);
    EXPECT_FLOAT_EQ(PlayerSettings::MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(PlayerSettings::SoundVolume(), 0.0f);
    EXPECT_FLOAT_EQ(PlayerSettings::PlaySpeed(), 0.5f);
    EXPECT_FLOAT_EQ(PlayerSettings::TextScale(), 1.5f);
    EXPECT_EQ(PlayerSettings::Language(), "");
    int w = 0;
    int h = 0;
    ASSERT_TRUE(PlayerSettings::WindowSize(w, h));
    // Each side is limited on its own: 5 rises to 320 and 99999 drops to 8192.
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 8192);
}
} // namespace
