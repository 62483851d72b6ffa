// The small windows around play through the real main scene: the option menu, the cloud status and
// its confirmation, the pause window's buttons and the review invitation.

#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/PlayerSettings.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/WebAddress.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "game/SuccessManager.h"
#include "services/SoundManager.h"
#include "ui/LoadWindow.h"
#include "ui/OptionWindow.h"
#include "ui/PauseWindowUI.h"
#include "ui/ReviewWindow.h"
#include "ui/SettingsWindow.h"
#include "ui/UIFindManager.h"
#include "world/ObjectfindManager.h"
#include "world/lPlayerInventoryManager.h"
#include "world/lPlayerResource.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Boots the main scene, presses the buttons of the small windows and checks texts, icons,
// positions, stored settings and log lines. Boot() also serves as a restart inside a test: it
// destroys the scene and loads a new one, so window pointers taken earlier are stale and must be
// fetched again. Web addresses go to a recording opener and collect in a list instead of reaching
// a browser. TearDown() puts back the opener and the time scale, which outlive the scene. The
// address check at the end needs no scene.
class OptionWindowsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The opener captures this fixture, so it must not outlive it. TearDown() replaces it with
        // an empty one.
        WebAddress::SetOpener(
            [this](const std::string& url)
            {
                opened.push_back(url);
                // Reports success, so the game behaves as if the page had really opened.
                return true;
            });
        Boot();
    }
    void TearDown() override
    {
        // The scene goes first, so anything it does while being destroyed still meets the
        // recording opener.
        scene.reset();
        WebAddress::SetOpener({});
        // Tests here stop time by setting the scale to 0. The value is static and would carry over
        // into the next test.
        Time::SetTimeScale(1.0f);
    }
    void Boot()
    {
        // Destroying the old scene before building the next keeps two of them from existing at
        // once, which matters for managers reached through static instances.
        scene.reset();
        Resources::SetRoot({});
        Debug::SetEcho(false);
        Debug::ClearCapture();
        scene = std::make_unique<Scene>();
        std::string error;
        ASSERT_NE(GameBoot::LoadMainScene(*scene, error), nullptr) << error;
        scene->StepFrames(62); // the windows are asked for their icons after a second
    }
    template <class T> T* Part(UIType group, const char* name) const
    {
        // Null when the part is missing and also when it is not a T, so a single null check covers
        // both.
        return dynamic_cast<T*>(UIFindManager::instance->OnFindUIObject(group, name));
    }
    OptionWindow* Option() const { return Part<OptionWindow>(UIType::MenuUIType, "OptionWindow"); }
    PauseWindowUI* Pause() const { return Part<PauseWindowUI>(UIType::InGameWindowUIType, "PauseWindow"); }
    bool Logged(const std::string& words) const
    {
        const auto& log = Debug::Captured();
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(words) != std::string::npos; });
    }

    std::unique_ptr<Scene> scene;
    std::vector<std::string> opened;
};

TEST_F(OptionWindowsTest, TheOptionMenuSlidesOncePerPressAndGoesBackWhenAThemeOpens)
{
    OptionWindow* option = Option();
    ASSERT_NE(option, nullptr);
    const float in = option->GetNode()->LocalPosition().x;
    option->m_OptionToggle->Click();
    scene->StepFrames(3);
    // Three frames are about 0.05 s at 60 frames a second, well inside the slide. If this click
    // counted, the menu would not end up out.
    option->m_OptionToggle->Click(); // within the 0.2 s slide: nothing
    // Fifteen frames are 0.25 s, a little longer than the 0.2 s slide.
    scene->StepFrames(15);
    EXPECT_TRUE(option->Out());
    EXPECT_FALSE(option->Sliding());
    // Out means 310 units to the left of the resting position.
    EXPECT_NEAR(option->GetNode()->LocalPosition().x, in - 310.0f, 0.5f);

    option->m_OptionToggle->Click();
    scene->StepFrames(15);
    EXPECT_FALSE(option->Out());
    EXPECT_NEAR(option->GetNode()->LocalPosition().x, in, 0.5f);

    option->m_OptionToggle->Click();
    scene->StepFrames(15);
    UIManager* jungle = UIFindManager::instance->OnFindUIObject(UIType::MenuUIType, "Thema0");
    // The menu is out at this point and its toggle is not touched again, so it has to slide back
    // because the theme opened.
    jungle->GetNode()->GetComponent<UIButton>()->Click();
    scene->StepFrames(15);
    EXPECT_FALSE(option->Out());
    EXPECT_NEAR(option->GetNode()->LocalPosition().x, in, 0.5f);
}

TEST_F(OptionWindowsTest, TheSettingsWindowStepsEachChoiceAndTheyAllSurviveARestart)
{
    auto* settings = Part<SettingsWindow>(UIType::WindowUIType, "SettingsWindow");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->IsShown());
    Option()->m_OptionToggle->Click();
    scene->StepFrames(15);
    settings->m_OpenButton->Click();
    scene->StepFrame();
    ASSERT_TRUE(settings->IsShown());
    // The table below is matched to the rows by position. This check stops the test if a row is
    // added or removed without the table following.
    ASSERT_EQ(settings->m_ValueButtons.size(), static_cast<size_t>(SettingsWindow::RowCount));
    // What each row reads at first and after one press.
    std::vector<std::pair<std::string, std::string>> steps{
        {"Off", "On"},   {"On", "Off"},         {"60", "120"}, {"Off", "On"},  {"100%", "75%"},
        {"100%", "75%"}, {"System", "English"}, {"Off", "On"}, {"Off", "75%"}, {"100%", "125%"},
    };
    for (size_t row = 0; row < steps.size(); ++row)
    {
        EXPECT_EQ(settings->m_ValueTexts[row]->Text(), steps[row].first) << "row " << row;
        settings->m_ValueButtons[row]->Click();
        // No frame is stepped between the press and this check: the text has to change within the
        // click itself.
        EXPECT_EQ(settings->m_ValueTexts[row]->Text(), steps[row].second) << "row " << row;
    }
    // The frame cap goes round its five values, to 30 this time.
    for (const char* cap : {"144", "Unlimited", "30"})
    {
        // The loop above has already moved the cap from 60 to 120. Three more presses give 144,
        // Unlimited and then 30, which proves that the list wraps round.
        settings->m_ValueButtons[SettingsWindow::FrameCap]->Click();
        EXPECT_EQ(settings->m_ValueTexts[SettingsWindow::FrameCap]->Text(), cap);
    }
    settings->m_CloseButton->Click();
    EXPECT_FALSE(settings->IsShown());

    // Drops the values held in memory. Without it the checks below could pass on settings that
    // never reached the file.
    Settings::Reload(); // a restart reads the file again
    Boot();
    EXPECT_TRUE(PlayerSettings::Fullscreen());
    EXPECT_FLOAT_EQ(PlayerSettings::MusicVolume(), 0.75f);
    EXPECT_EQ(PlayerSettings::Language(), "en");
    EXPECT_FLOAT_EQ(PlayerSettings::PlaySpeed(), 0.75f);
    EXPECT_EQ(PlayerSettings::FrameCap(), 30);
    // The cap was pressed further than the other rows, so its expected text is corrected before
    // the table is used a second time.
    steps[SettingsWindow::FrameCap].second = "30";
    // The earlier pointer belonged to the scene that Boot() destroyed.
    settings = Part<SettingsWindow>(UIType::WindowUIType, "SettingsWindow");
    settings->OnOpen();
    for (size_t row = 0; row < steps.size(); ++row)
    {
        EXPECT_EQ(settings->m_ValueTexts[row]->Text(), steps[row].second)
            << "row " << row << " after a restart";
    }
}

TEST_F(OptionWindowsTest, TheSwitchesMirrorEachOtherAndSurviveARestart)
{
    OptionWindow* option = Option();
    PauseWindowUI* pause = Pause();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->m_SoundButtonImg[0]->Sprite(), "Sprites/UI/IconSoundOn");
    // The two windows number these in opposite order: in m_OptionButton music is 0 and sound is 1,
    // while in m_SoundButtonImg sound is 0 and music is 1.
    option->m_OptionButton[1]->Click(); // sound off
    EXPECT_FALSE(SoundManager::Instance->SoundOn());
    EXPECT_EQ(option->m_OptionButton[1]->GetNode()->GetComponent<UIImage>()->Sprite(),
              "Sprites/UI/IconSoundOff");
    // The pause window has not been shown yet, so its icon must follow the change even while it is
    // hidden.
    EXPECT_EQ(pause->m_SoundButtonImg[0]->Sprite(), "Sprites/UI/IconSoundOff");
    pause->Show(true);
    pause->m_PauseWindowButton[4]->Click(); // music off, from the pause window
    EXPECT_FALSE(SoundManager::Instance->BGMOn());
    EXPECT_EQ(option->m_OptionButton[0]->GetNode()->GetComponent<UIImage>()->Sprite(),
              "Sprites/UI/IconMusicOff");

    // The windows are built anew here, so both must take their icons from the stored switches and
    // not from a click.
    Boot();
    EXPECT_FALSE(SoundManager::Instance->SoundOn());
    EXPECT_FALSE(SoundManager::Instance->BGMOn());
    EXPECT_EQ(Option()->m_OptionButton[1]->GetNode()->GetComponent<UIImage>()->Sprite(),
              "Sprites/UI/IconSoundOff");
    EXPECT_EQ(Pause()->m_SoundButtonImg[1]->Sprite(), "Sprites/UI/IconMusicOff");
}

TEST_F(OptionWindowsTest, ACloudRequestWithoutAServiceShowsConnectThenTheFailureThenGoes)
{
    OptionWindow* option = Option();
    option->m_OptionButton[2]->Click(); // cloud save
    ASSERT_TRUE(option->m_SaveObject->ActiveSelf());
    EXPECT_EQ(option->m_SaveLoadingText->Text(), ".Connect");
    // Not signed in: the save checks the sign-in eleven times, two seconds apart, then fails.
    scene->StepFrames(60 * 19);
    EXPECT_NE(option->m_SaveLoadingText->Text(), "Save is fail");
    scene->StepFrames(60 * 1 + 10);
    EXPECT_EQ(option->m_SaveLoadingText->Text(), "Save is fail");
    EXPECT_TRUE(Logged("Login fail"));
    // The failure text stays for about a second, so 62 frames are just enough for it to go.
    scene->StepFrames(62);
    EXPECT_FALSE(option->m_SaveObject->ActiveSelf());

    // The load asks first; its confirm starts the load.
    option->m_OptionButton[3]->Click();
    auto* load = Part<LoadWindow>(UIType::InGameWindowUIType, "LoadWindow");
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->IsShown());
    // Checked before the click, because a confirm button with nothing bound to it would start no
    // load.
    ASSERT_TRUE(load->ConfirmBound());
    load->m_LoadWindow[0]->Click();
    EXPECT_FALSE(load->IsShown());
    EXPECT_TRUE(option->m_SaveObject->ActiveSelf());
    // A load fails at its first sign-in check.
    scene->StepFrames(2);
    EXPECT_EQ(option->m_SaveLoadingText->Text(), "Load is fail");

    // Cancel only closes.
    option->m_OptionButton[3]->Click();
    load->m_LoadWindow[1]->Click();
    EXPECT_FALSE(load->IsShown());
}

TEST_F(OptionWindowsTest, PauseRestartAndMenuCostNothingFreeTheSpentItemsAndCountTowardsTheAdvertisement)
{
    std::string error;
    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
    scene->StepFrames(15);
    lPlayerInventoryManager* items = PlayerManager::instacne->lPlayerInventoryManager();
    const int gold = PlayerManager::instacne->lPlayerResource()->PlayerGold();
    SuccessManager* judge = GameProcess::m_lGameProcess->successManager();
    struct Case
    {
        size_t button; // 1 restart, 2 menu
        const char* screen;
    };
    for (const Case c : {Case{1, "stage"}, Case{2, "StagePanel"}})
    {
        // The restart case leaves a stage that has already been used, so the menu case starts its
        // own.
        if (c.button == 2)
        {
            ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
            scene->StepFrames(15);
        }
        // Spending the item makes it unavailable until the round is left. The check after the
        // button press expects it to be available again.
        ASSERT_TRUE(items->OnSpendItem(BuffItemType::Orbit_trajectory));
        EXPECT_FALSE(items->OnEnableSpendItem(BuffItemType::Orbit_trajectory));
        // Taken anew in each round, because the counter keeps rising: each way out must add
        // exactly one to it.
        const int ads = judge->AdShowIdx();
        // Stands in for the pause itself. The pressed button has to bring the scale back to 1.
        Time::SetTimeScale(0.0f);
        Pause()->Show(true);
        Pause()->m_PauseWindowButton[c.button]->Click();
        scene->StepFrame();
        EXPECT_FALSE(Pause()->IsShown());
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_TRUE(items->OnEnableSpendItem(BuffItemType::Orbit_trajectory));
        EXPECT_EQ(PlayerManager::instacne->lPlayerResource()->PlayerGold(), gold);
        EXPECT_EQ(judge->AdShowIdx(), ads + 1);
        if (c.button == 1)
        {
            // A restarted stage has its full set of three balls again.
            EXPECT_EQ(ObjectfindManager::instance->OnGetBallObjects()->size(), 3u);
        }
        else
        {
            UIManager* stages = UIFindManager::instance->OnFindUIObject(UIType::StageUIType, "StagePanel");
            EXPECT_TRUE(stages->GetNode()->ActiveInHierarchy());
            EXPECT_FALSE(UIFindManager::instance->m_bInGameUI);
        }
    }
}

TEST_F(OptionWindowsTest, APauseGoesOnAtThePlaySpeedTheWindowSetButNotAtAStoredOne)
{
    std::string error;
    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
    scene->StepFrames(15);
    struct Case
    {
        float windowSpeed; // what the window took from the player's settings (headless: none)
        float expected;
    };
    // A stored slow motion alone changes nothing: scripts and replays keep their pace.
    PlayerSettings::SetPlaySpeed(0.5f);
    // The first case is the telling one: 0.5 is stored but the window's speed is 1, and play must
    // go on at 1. The other two show that the window's own speed is used.
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.75f, 0.75f}})
    {
        Time::SetPlaySpeed(c.windowSpeed);
        // Showing the window directly does not go through the pause control, so time is stopped by
        // hand.
        Time::SetTimeScale(0.0f);
        Pause()->Show(true);
        Pause()->m_PauseWindowButton[0]->Click(); // continue
        scene->StepFrame();
        EXPECT_FALSE(Pause()->IsShown());
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.expected);
    }
    // The play speed is static as well, and TearDown() resets only the time scale.
    Time::SetPlaySpeed(1.0f);
}

TEST_F(OptionWindowsTest, TheReviewIsOfferedUntilTheStorePageWasOpenedOnce)
{
    auto* review = Part<ReviewWindow>(UIType::WindowUIType, "ReviewWindow");
    ASSERT_NE(review, nullptr);
    EXPECT_FALSE(review->IsShown());

    // A setting that is not an https address is refused and the invitation stays.
    Settings::SetString(ReviewWindow::kAddressKey, "javascript:alert(1)");
    review->OnAtiveReviewWindow();
    review->m_ReviewButton[1]->Click();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Logged("web address refused"));
    // A refused address must not count as a visit, or the invitation would never come back.
    EXPECT_FALSE(Settings::HasKey(ReviewWindow::kClickReview));
    // Without the override the window falls back to its own m_GooglePlayAddress, which the check
    // further down expects to be opened.
    Settings::DeleteKey(ReviewWindow::kAddressKey);

    review->OnAtiveReviewWindow();
    ASSERT_TRUE(review->IsShown());
    review->m_ReviewButton[0]->Click(); // later
    EXPECT_FALSE(review->IsShown());
    // Choosing later stores nothing that blocks the window, so it can be offered again at once.
    review->OnAtiveReviewWindow();
    review->m_ReviewButton[1]->Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], review->m_GooglePlayAddress);
    EXPECT_EQ(Settings::GetInt(ReviewWindow::kClickReview), 1);

    Boot();
    review = Part<ReviewWindow>(UIType::WindowUIType, "ReviewWindow");
    // Asked for again after the restart, the window stays closed because the stored kClickReview
    // is already 1.
    review->OnAtiveReviewWindow();
    EXPECT_FALSE(review->IsShown());
}

TEST(WebAddressTest, OnlyPlainHttpsAddressesOpen)
{
    struct Case
    {
        const char* url;
        bool safe;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"https://example.org/", true},
        {"http://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///etc", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n--flag", false},
        {"https://example.org/\"onload", false},
        {"HTTPS://example.org/", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        // The address is printed on failure, since each row runs through this same line.
        EXPECT_EQ(WebAddress::IsSafe(c.url), c.safe) << c.url;
    }
}
} // namespace
