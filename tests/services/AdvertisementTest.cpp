// Rewarded advertisements through the real main scene: the continue window's video, the showcase
// that stands time still and can be skipped, results that give nothing, handlers that belong to
// one advertisement, the every-tenth-stage-end advertisement and its bought removal.

#include "data/PlayerSaveData.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/ui/UIButton.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/SuccessManager.h"
#include "services/AdManagerClass.h"
#include "ui/AdShowcaseWindow.h"
#include "ui/ContinueWindowUI.h"
#include "ui/SuccessWindowUI.h"
#include "ui/UIFindManager.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerManager.h"
#include "world/lPlayerResource.h"

#include <gtest/gtest.h>

namespace
{
// Follows a rewarded video from the request to what the player gets. SetUp makes the provider
// ready at once, loads the main scene and starts a stage; tests then press a window's video button
// or call OnAdShow, and step frames until the showcase ends, is skipped, or a result forced
// through Settings comes back. That result goes to the handler of the current advertisement, which
// gives or withholds the reward. While the showcase is up the time scale is 0, a global value that
// TearDown puts back to 1.
class AdvertisementTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Set before the scene loads, so the advertisement needs no waiting time when the tests
        // ask for it.
        Settings::SetFloat("AdReadySeconds", 0.0f);
        Resources::SetRoot({});
        Debug::SetEcho(false);
        std::string error;
        ASSERT_NE(GameBoot::LoadMainScene(scene, error), nullptr) << error;
        ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
        scene.StepFrames(15);
    }
    // The time scale outlives the scene; a test that ends while an advertisement shows would leave
    // the next one frozen.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    AdManager::AdManagerClass& Ads() const { return *StageContext::Ads(); }
    AdShowcaseWindow& Showcase() const
    {
        return *dynamic_cast<AdShowcaseWindow*>(
            UIFindManager::instance->OnFindUIObject(UIType::WindowUIType, AdShowcaseWindow::kName));
    }
    UIManager* Window(const char* name) const
    {
        return UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, name);
    }
    ContinueWindowUI& Continue() const { return *dynamic_cast<ContinueWindowUI*>(Window("ContinueWindow")); }
    // The stage is lost with its last ball: the continue window offers a video.
    void OpenContinue()
    {
        GameProcess::m_lGameProcess->OnGameStageisFail();
        scene.StepFrame();
        ASSERT_TRUE(Continue().GetNode()->ActiveSelf());
    }
    void PressVideo()
    {
        // Entry 2 of the window's buttons is the video; the tests depend on that order.
        Continue().m_ContinueWindowUI[2]->Click();
        scene.StepFrame();
    }
    // A continue puts one more ball at the launcher.
    size_t Balls() const { return ObjectfindManager::instance->OnGetBallObjects()->size(); }

    Scene scene;
};

TEST_F(AdvertisementTest, TimeStandsStillWhileItShowsASkipGivesNothingAndInputComesBackAfterAThirdOfASecond)
{
    const size_t balls = Balls();
    OpenContinue();
    PressVideo();
    ASSERT_TRUE(Showcase().GetNode()->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Ads().Reel().bisShowingAd());
    // Exact equality can be asked for here: at scale 0 a frame adds nothing to the clock.
    const double frozen = Time::TimeSinceStart();
    scene.StepFrames(60);
    EXPECT_EQ(Time::TimeSinceStart(), frozen) << "the game stands still";
    EXPECT_FALSE(Showcase().SkipShown()) << "no skip in the first seconds";
    // Called directly because the button is still hidden; the refusal has to come from OnSkip
    // itself.
    Showcase().OnSkip();
    EXPECT_TRUE(Showcase().GetNode()->ActiveSelf()) << "too early to skip";

    // The wait for the skip must run on unscaled time, since the game clock stands still; the 60
    // frames already stepped give a second to spare.
    scene.StepFrames(static_cast<int>(AdShowcaseWindow::kSkipAfterSeconds * 60.0f));
    ASSERT_TRUE(Showcase().SkipShown());
    Showcase().m_SkipButton->Click();
    scene.StepFrame();
    EXPECT_FALSE(Showcase().GetNode()->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "time runs again at once";
    EXPECT_EQ(Balls(), balls) << "a skipped video gives no continue";
    EXPECT_TRUE(Window("FailWindow")->GetNode()->ActiveSelf()) << "and the player is told the stage is lost";
    EXPECT_TRUE(Ads().IsInvoking("OnTimeContinue"));
    // At 60 frames a second 0.3 s is 18 frames: the one after the click and these 17 just reach
    // it, and three more pass it.
    scene.StepFrames(17);
    EXPECT_TRUE(Ads().IsInvoking("OnTimeContinue")) << "not before 0.3 s";
    scene.StepFrames(3);
    EXPECT_FALSE(Ads().IsInvoking("OnTimeContinue"));
}

TEST_F(AdvertisementTest, AVideoWatchedToTheEndGivesTheContinue)
{
    const size_t balls = Balls();
    OpenContinue();
    PressVideo();
    scene.StepFrames(static_cast<int>(AdShowcaseWindow::kLengthSeconds * 60.0f) + 3);
    EXPECT_FALSE(Showcase().GetNode()->ActiveSelf());
    EXPECT_EQ(Balls(), balls + 1) << "one more ball";
    EXPECT_FALSE(Window("FailWindow")->GetNode()->ActiveSelf());
}

// Results the provider reports without showing anything, and a provider that has nothing ready.
TEST_F(AdvertisementTest, AFailedOrUnreadyVideoGivesNothingAndOpensTheFailWindow)
{
    struct Case
    {
        const char* key;
        const char* value;
    };
    // The first two cases force a result, the third leaves no provider; all three must end like a
    // lost stage.
    for (const Case c : {Case{"AdForcedResult", "failed"}, Case{"AdForcedResult", "skipped"},
                         Case{"AdReelProvider", "none"}})
    {
        SCOPED_TRACE(c.value);
        Settings::SetString(c.key, c.value);
        std::string error;
        ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
        scene.StepFrames(15);
        const size_t balls = Balls();
        OpenContinue();
        PressVideo();
        scene.StepFrames(3);
        EXPECT_EQ(Balls(), balls);
        EXPECT_TRUE(Window("FailWindow")->GetNode()->ActiveSelf());
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        // Hidden again so that a window left open cannot satisfy the next case.
        Window("FailWindow")->Show(false);
        // The key must go, or its value would still be in force for a later case that sets another
        // key.
        Settings::DeleteKey(c.key);
    }
}

TEST_F(AdvertisementTest, AHandlerSetForOneAdvertisementIsNotRunForTheNext)
{
    Settings::SetString("AdForcedResult", "finished");
    // One number tells who ran: 1 for a success, 100 for a failure, 10 for the handler set between
    // advertisements.
    int runs = 0;
    ASSERT_TRUE(Ads().OnAdShow(Advertising::AdType::ReelRewardVideo));
    // Set after OnAdShow, which ties it to the advertisement already under way; the result comes
    // in a later frame.
    Ads().SetSuccessAd([&](bool ok) { runs += ok ? 1 : 100; });
    scene.StepFrames(2);
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(Ads().OnAdShow(Advertising::AdType::ReelRewardVideo)); // no handler: the tenth-stage kind
    scene.StepFrames(2);
    EXPECT_EQ(runs, 1);
    // A handler set when no advertisement was shown belongs to none.
    Ads().SetSuccessAd([&](bool) { runs += 10; });
    // Starting an advertisement drops a handler left from before; if it were kept, runs would
    // become 11.
    ASSERT_TRUE(Ads().OnAdShow(Advertising::AdType::ReelRewardVideo));
    scene.StepFrames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(AdvertisementTest, TheDefaultRewardTypeStartsNoSuccessWatchForTheSecondProvider)
{
    Settings::SetString("AdForcedResult", "finished");
    struct Counter
    {
        int n = 0;
        void Hit() { ++n; }
    } watch;
    Ads().AdReelSuccess().Add(&watch, &Counter::Hit);
    ASSERT_EQ(Ads().m_AdRewardType, Advertising::AdRewardType::AdMobReward);
    ASSERT_TRUE(Ads().OnAdShow(Advertising::AdType::ReelRewardVideo));
    scene.StepFrames(3);
    EXPECT_EQ(watch.n, 0);
    Ads().m_AdRewardType = Advertising::AdRewardType::AllReward;
    ASSERT_TRUE(Ads().OnAdShow(Advertising::AdType::ReelRewardVideo));
    EXPECT_EQ(watch.n, 1) << "the watch sees the provider showing from the start";
    scene.StepFrames(3);
    EXPECT_EQ(watch.n, 1) << "once";
    // The event was given a pointer to watch, a local that dies before the scene does, so it must
    // be taken off here.
    Ads().AdReelSuccess().Remove(&watch, &Counter::Hit);
}

TEST_F(AdvertisementTest, EveryTenthStageEndShowsOneUnlessTheRemovalWasBought)
{
    SuccessManager* success = GameProcess::m_lGameProcess->successManager();
    // The event is invoked directly, so ten stage ends need no played stage.
    for (int i = 0; i < 9; ++i)
    {
        success->StageEndFuction().Invoke();
    }
    EXPECT_FALSE(Showcase().GetNode()->ActiveSelf());
    success->StageEndFuction().Invoke();
    scene.StepFrame();
    EXPECT_TRUE(Showcase().GetNode()->ActiveSelf()) << "the tenth";
    // Only one frame has passed, so this skip is refused and the video runs its full length below.
    Showcase().OnSkip();
    scene.StepFrames(AdShowcaseWindow::kLengthSeconds * 60 + 3);
    EXPECT_FALSE(Showcase().GetNode()->ActiveSelf());

    lPlayerManager::instacne->lPlayerLoadManager()->PurchaseAd();
    for (int i = 0; i < 10; ++i)
    {
        success->StageEndFuction().Invoke();
    }
    scene.StepFrame();
    EXPECT_FALSE(Showcase().GetNode()->ActiveSelf());
    // Ten more ends pass the next multiple of ten, and the count stays at the one shown before the
    // purchase.
    EXPECT_EQ(success->AdsShown(), 1);
}

// The success window's video pays the doubled reward only when watched to the end.
TEST_F(AdvertisementTest, TheSuccessWindowsVideoPaysItsGoldOnlyWhenWatchedToTheEnd)
{
    auto* success = dynamic_cast<SuccessWindowUI*>(Window("SuccessWindow"));
    lPlayerResource* gold = lPlayerManager::instacne->lPlayerResource();
    for (const bool watch : {false, true})
    {
        SCOPED_TRACE(watch ? "watched" : "skipped");
        GameProcess::m_lGameProcess->OnGameStageisClear();
        // The buttons come in at the end of the window's entrance.
        UIButton* video = success->m_SuccessWindowButton[3];
        for (int i = 0; i < 900 && !video->IsActiveAndEnabled(); ++i)
        {
            scene.StepFrame();
        }
        ASSERT_TRUE(video->IsActiveAndEnabled());
        // Read just before the click, so gold the clear itself has already paid is not taken for
        // the video's.
        const int before = gold->PlayerGold();
        video->Click();
        scene.StepFrame();
        ASSERT_TRUE(Showcase().GetNode()->ActiveSelf());
        scene.StepFrames(static_cast<int>(AdShowcaseWindow::kSkipAfterSeconds * 60.0f) + 2);
        if (!watch)
        {
            Showcase().m_SkipButton->Click();
        }
        // For the watched pass this, with the frames before, exceeds the full length; for the
        // skipped pass it leaves time for a reward that must not come.
        scene.StepFrames(static_cast<int>(AdShowcaseWindow::kLengthSeconds * 60.0f));
        EXPECT_FALSE(Showcase().GetNode()->ActiveSelf());
        if (watch)
        {
            EXPECT_GT(gold->PlayerGold(), before) << "the doubled reward";
        }
        else
        {
            EXPECT_EQ(gold->PlayerGold(), before);
        }
        success->Show(false);
        std::string error;
        ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
        scene.StepFrames(15);
    }
}
} // namespace
