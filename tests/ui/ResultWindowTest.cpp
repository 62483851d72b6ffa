// The result windows move the game on: a clear is rated, paid and recorded when the player leaves.

#include "data/PlayerSaveData.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/MainSceneFixture.h"
#include "game/PlayerManager.h"
#include "launch/PlayerInputManager.h"
#include "obstacles/Beerbarrel.h"
#include "services/AdManagerClass.h"
#include "ui/ContinueWindowUI.h"
#include "ui/FailWindowUI.h"
#include "ui/SuccessWindowUI.h"
#include "ui/SucessWindowAni.h"
#include "ui/UIFindManager.h"
#include "world/ObjectfindManager.h"
#include "world/StageContext.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerResource.h"

#include <gtest/gtest.h>

namespace
{
// The tests play stage 0-0 on the real main scene and act on the result windows in three ways: by
// calling the windows' own methods, by clicking their buttons in code, or by queueing touches and
// keys. The last way runs the whole input path, so it is used where a press must not leak through
// to the game.
class ResultWindowTest : public MainSceneFixture
{
  protected:
    // The registry hands back the base type, so the cast does two checks at once: the result is
    // null when the name is not registered and also when the part found is not a T.
    template <class T> T* Window(const char* name)
    {
        return dynamic_cast<T*>(UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, name));
    }

    // Clears the stage without throwing a ball, so every ball is still there afterwards and the
    // clear rates three stars.
    void BreakEveryBarrel()
    {
        // The list is copied before the loop, so nothing that a breaking barrel does to the live
        // list can disturb the iteration.
        auto goals = *ObjectfindManager::instance->OnGetBrokeObjects();
        for (auto& g : goals)
        {
            dynamic_cast<Beerbarrel*>(g.Get())->BrokeBeerbarrel();
        }
        // The break is judged on the next frame; after this step the tests expect the success
        // window to be shown already.
        scene.StepFrame();
    }

    // The animation component sits on the same node as the success window. It is looked up afresh
    // on each call, so no pointer is kept from one stage to the next.
    SucessWindowAni* Ani()
    {
        return Window<SuccessWindowUI>("SuccessWindow")->GetNode()->GetComponent<SucessWindowAni>();
    }
    void WaitForTheButtons()
    {
        // The limit of 600 frames is ten seconds at 60 frames a second. It keeps an entrance that
        // never finishes from hanging the run; the loop then ends and the assertion below reports
        // it.
        for (int i = 0; i < 600 && !Ani()->ButtonsShown(); ++i)
        {
            scene.StepFrame();
        }
        // A fatal assertion returns from this helper alone, so a failure here is recorded while
        // the calling test carries on with its next line.
        ASSERT_TRUE(Ani()->ButtonsShown());
    }
    // A finger's tap at the centre of a node.
    void Tap(Node* node)
    {
        // The point is taken once, before the first frame, so press and release land on the same
        // spot even if the press moves or hides the node.
        const Vector2 at = node->GetComponent<UIRect>()->ScreenRect().Center();
        Input::QueueTouch(0, TouchPhase::Began, at);
        // Press and release go in separate frames, so the UI sees a finger go down and then come
        // up, as with a real tap.
        scene.StepFrame();
        Input::QueueTouch(0, TouchPhase::Ended, at);
        scene.StepFrame();
    }
    void PressEscape()
    {
        Input::SetKey(KeyCode::Escape, true);
        scene.StepFrame();
        // The key is released and one more frame is run, so that the next call counts as a new
        // press and not as a key still held.
        Input::SetKey(KeyCode::Escape, false);
        scene.StepFrame();
    }
    int Gold() const { return PlayerManager::instacne->lPlayerResource()->PlayerGold(); }
};

// Both functions are called without a window, so the rating and the reward can be checked apart
// from any stage.
TEST_F(ResultWindowTest, RatingByBallsLeftAndTheRewardTable)
{
    struct Case
    {
        int balls;
        int stars;
        int gold;
    };
    // No balls and one ball both give one star, and seven balls still give three, so the rating is
    // held between 1 and 3. The gold follows the stars as twice the stars less one: 1, 3 and 5.
    const Case cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 2, 3}, {3, 3, 5}, {7, 3, 5}};
    for (const Case& c : cases)
    {
        // The ball count is streamed into the message because the loop would otherwise not tell
        // which row failed.
        EXPECT_EQ(SuccessWindowUI::StarsFor(c.balls), c.stars) << c.balls;
        EXPECT_EQ(SuccessWindowUI::GoldFor(c.balls), c.gold) << c.balls;
    }
}

TEST_F(ResultWindowTest, NextStagePaysRecordsTheClearAndLoadsTheNextStage)
{
    auto* window = Window<SuccessWindowUI>("SuccessWindow");
    ASSERT_NE(window, nullptr);
    // The main scene may start with some gold, so the reward is checked as a difference and not as
    // a total.
    const int goldBefore = PlayerManager::instacne->lPlayerResource()->PlayerGold();
    BreakEveryBarrel();
    ASSERT_TRUE(window->GetNode()->ActiveSelf());
    EXPECT_EQ(window->Stars(), 3); // all three balls still there

    WaitForTheButtons();
    window->OnGotoNextStage();
    EXPECT_FALSE(window->GetNode()->ActiveSelf());
    // Three stars pay 5 gold, and the payment comes from leaving the window.
    EXPECT_EQ(PlayerManager::instacne->lPlayerResource()->PlayerGold(), goldBefore + 5);
    const JsonDataType::PlayerSaveData& record = PlayerManager::instacne->lPlayerLoadManager()->SaveData();
    // No other stage of the theme has stars yet, so the theme's sum equals the 3 stars of this
    // clear.
    EXPECT_EQ(record.OnGetThemaSumStar(0, 1), 3);
    EXPECT_EQ(GameProcess::m_lGameProcess->StageInStage().iStageInStage, 1);
    // Stage 0-1 is on: its three balls wait and its barrel stands whole.
    EXPECT_EQ(ObjectfindManager::instance->OnGetBallObjects()->size(), 3u);
    auto* goal = dynamic_cast<Beerbarrel*>((*ObjectfindManager::instance->OnGetBrokeObjects())[0].Get());
    // The goal is looked up again after the stage change, because the barrels broken earlier
    // belonged to the stage just left.
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->isBeerbarrelCombined());
}

TEST_F(ResultWindowTest, RestartFromTheFailWindowPlaysTheSameStageAgain)
{
    auto* fail = Window<FailWindowUI>("FailWindow");
    ASSERT_NE(fail, nullptr);
    // The window is shown directly, without losing the stage first, so only the restart button's
    // own work is under test.
    fail->Show(true);
    fail->OnGameReStart();
    EXPECT_FALSE(fail->GetNode()->ActiveSelf());
    // The stage index stays at 0, where the next-stage button would have moved it to 1.
    EXPECT_EQ(GameProcess::m_lGameProcess->StageInStage().iStageInStage, 0);
    EXPECT_EQ(ObjectfindManager::instance->OnGetBallObjects()->size(), 3u);
}
TEST_F(ResultWindowTest, TheEntranceWaitsForTheBreakRunsInOrderAndResetsForTheNextClear)
{
    auto* window = Window<SuccessWindowUI>("SuccessWindow");
    SucessWindowAni* ani = Ani();
    ASSERT_NE(ani, nullptr);
    // The second round is the real check of the reset: it passes only if leaving the window put
    // the pieces back where the entrance expects to find them.
    for (int round = 0; round < 2; ++round)
    {
        BreakEveryBarrel();
        ASSERT_TRUE(window->IsShown()) << round;
        // The picture shows the reward for three stars, 5 gold, and is already set before the
        // panel comes into view.
        EXPECT_EQ(window->m_ScoreImg->Sprite(), "ScoreNumber/5");
        // The window is there (the stage is judged) but nothing of it covers the break yet.
        EXPECT_FALSE(ani->SuccessWindow->ActiveSelf());
        // The panel is still hidden after 50 frames and shown by frame 70, so the entrance begins
        // roughly one second after the break at 60 frames a second. A change to that delay must
        // stay within this range or move these numbers.
        scene.StepFrames(50);
        EXPECT_FALSE(ani->SuccessWindow->ActiveSelf());
        scene.StepFrames(20);
        EXPECT_TRUE(ani->SuccessWindow->ActiveSelf());
        EXPECT_FALSE(ani->ButtonsShown());
        WaitForTheButtons();
        EXPECT_NEAR(ani->SuccessWindow->LocalPosition().x, 0.0f, 1.0f); // slid in by the full 1094
        EXPECT_FLOAT_EQ(ani->m_StarCollectionObect->LocalScale().x, 1.0f);
        for (Node* star : ani->m_StarObject)
        {
            EXPECT_TRUE(star->ActiveSelf());
            EXPECT_FLOAT_EQ(star->LocalScale().x, 1.0f);
        }
        // The buttons count as shown before their fade is checked, so another half second is
        // allowed for the first one to become fully opaque.
        scene.StepFrames(30);
        EXPECT_FLOAT_EQ(window->m_SuccessWindowButton[0]->GetNode()->GetComponent<UIImage>()->GetColor().a,
                        1.0f);

        window->OnGameReStart(); // leaving resets every piece
        EXPECT_FALSE(window->IsShown());
        // The panel is back at its starting offset of 1094, ready to slide in again.
        EXPECT_FLOAT_EQ(ani->SuccessWindow->LocalPosition().x, 1094.0f);
        EXPECT_FLOAT_EQ(ani->m_ScoreObject->LocalScale().x, 0.0f);
        for (Node* star : ani->m_StarObject)
        {
            EXPECT_FALSE(star->ActiveSelf());
            EXPECT_FLOAT_EQ(star->LocalScale().x, 0.0f);
        }
        for (Node* button : ani->m_ButtonObject)
        {
            EXPECT_FALSE(button->ActiveSelf());
        }
        scene.StepFrames(15);
    }
}

TEST_F(ResultWindowTest, ARefusedVideoChangesNothingAndAWatchedOnePaysDoubleOnce)
{
    auto* window = Window<SuccessWindowUI>("SuccessWindow");
    const int before = Gold();
    BreakEveryBarrel();
    WaitForTheButtons();
    // Requests are counted from here, so videos asked for earlier in the process do not matter.
    const int asked = StageContext::Ads()->ShowCount();
    // Button 3 asks for the video. The click by itself neither pays nor closes the window; the
    // outcome arrives through the reward callback called below.
    window->m_SuccessWindowButton[3]->Click();
    EXPECT_EQ(StageContext::Ads()->ShowCount(), asked + 1);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(Gold(), before);

    window->OnGetGoldAboutAdVideoReward(false); // skipped: nothing
    EXPECT_EQ(Gold(), before);
    window->OnGetGoldAboutAdVideoReward(true);
    // A watched video pays twice the three-star reward: 2 x 5 = 10.
    EXPECT_EQ(Gold(), before + 10);
    window->m_SuccessWindowButton[0]->Click(); // next: the video already paid
    EXPECT_EQ(Gold(), before + 10);
    EXPECT_EQ(GameProcess::m_lGameProcess->StageInStage().iStageInStage, 1);
}

TEST_F(ResultWindowTest, AFullThemeHandsTheLeavingButtonToThePetRewardWhenOneIsBound)
{
    auto* window = Window<SuccessWindowUI>("SuccessWindow");
    int rewards = 0;
    // A plain local object is enough as the target, since it has to live only until it is removed
    // at the end of the test.
    struct Counter
    {
        int* n;
        void Hit() { ++*n; }
    } counter{&rewards};
    BreakEveryBarrel();
    WaitForTheButtons();
    // Every other stage of theme 0 already has three stars; this clear brings the last three.
    auto& stages = PlayerManager::instacne->lPlayerLoadManager()->SaveData().ThemaList()[0].StageDataList();
    // The theme is filled up to 25 stages, so that the sum of its stars can reach the full 75.
    while (stages.size() < 25)
    {
        stages.emplace_back(true);
    }
    // The loop starts at 1 and leaves stage 0 to the clear itself: 24 stages with 3 stars make 72,
    // and the last 3 come from this window.
    for (size_t i = 1; i < stages.size(); ++i)
    {
        stages[i].OnSetStageData(true, 3);
    }
    window->OnSuccessButtonClick().Add(&counter, &Counter::Hit);
    window->OnGotoNextStage();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(GameProcess::m_lGameProcess->StageInStage().iStageInStage, 0); // the button did nothing more
    // The target is a local variable and the window outlives this function, so it must be unhooked
    // before the function returns.
    window->OnSuccessButtonClick().Remove(&counter, &Counter::Hit);
}

// Once the stage is judged, neither way into the pause window may open it or freeze time;
// otherwise it would replace the result window and the player could not leave.
TEST_F(ResultWindowTest, EscapeAndThePauseButtonLeaveAJudgedStageAlone)
{
    auto* window = Window<SuccessWindowUI>("SuccessWindow");
    UIManager* pause = UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, "PauseWindow");
    BreakEveryBarrel();
    WaitForTheButtons();
    PressEscape();
    EXPECT_FALSE(pause->IsShown());
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    UIManager* button = UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, "PauseButton");
    Tap(button->GetNode());
    EXPECT_FALSE(pause->IsShown());
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(ResultWindowTest, EscapeClosesThePauseWindowAndTheClosingTapIsNotAnAim)
{
    auto* input = dynamic_cast<PlayerInputManager*>(PlayerManager::instacne->lPlayerInputManager());
    UIManager* pause = UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, "PauseWindow");
    scene.StepFrames(30); // past the release guard
    PressEscape();
    ASSERT_TRUE(pause->IsShown());
    // Time is frozen while paused, yet frames still read the keys, which is what lets the next
    // Escape close the window.
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    PressEscape();
    EXPECT_FALSE(pause->IsShown());
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // Paused again; the continue button is tapped: the game goes on still aiming.
    PressEscape();
    ASSERT_TRUE(pause->IsShown());
    Node* resume = pause->GetNode()->Find("Continue");
    ASSERT_NE(resume, nullptr);
    Tap(resume);
    scene.StepFrames(2);
    EXPECT_FALSE(pause->IsShown());
    // Had the closing tap reached the launch input, its release would have moved the phase on from
    // aiming.
    EXPECT_EQ(input->Phase(), InputType::AngleInput);
}

TEST_F(ResultWindowTest, TheContinueWindowShowsItsPriceAndGoldAndRefusalsEndOnTheFailWindow)
{
    auto* cont = Window<ContinueWindowUI>("ContinueWindow");
    auto* fail = Window<FailWindowUI>("FailWindow");
    struct Case
    {
        int gold;
        size_t button; // 0 pay, 2 video (refused for now)
        int goldAfter;
        bool failShown;
    };
    // With no gold, the price of 1 cannot be paid and the fail window follows. With 4 gold, paying
    // leaves 3 and the game goes on. With 4 gold and a refused video, the gold stays at 4 and the
    // fail window follows.
    const Case cases[] = {{0, 0, 0, true}, {4, 0, 3, false}, {4, 2, 4, true}};
    for (const Case& c : cases)
    {
        std::string error;
        // Each row starts the stage afresh, so a continue used in one row cannot affect the next.
        ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
        scene.StepFrames(2);
        // Gold and the retry permission are set before the failure, because the continue window
        // opens as a result of it and shows the balance at that time.
        PlayerManager::instacne->lPlayerResource()->SetPlayerGold(c.gold);
        GameProcess::m_lGameProcess->SetbEnableReTryGame(true);
        GameProcess::m_lGameProcess->OnGameStageisFail();
        scene.StepFrame();
        ASSERT_TRUE(cont->IsShown());
        EXPECT_EQ(cont->m_PriceText->Text(), "1");
        EXPECT_EQ(cont->m_BalanceText->Text(), std::to_string(c.gold));
        cont->m_ContinueWindowUI[c.button]->Click();
        scene.StepFrame();
        EXPECT_FALSE(cont->IsShown());
        EXPECT_EQ(Gold(), c.goldAfter) << c.gold << " " << c.button;
        EXPECT_EQ(fail->IsShown(), c.failShown) << c.gold << " " << c.button;
        // The fail window is put away by hand, so that the next row reads its own outcome and not
        // this one's.
        fail->Show(false);
    }
}

TEST_F(ResultWindowTest, TheFailWindowStopsTheStageMusicForItsJingle)
{
    auto* fail = Window<FailWindowUI>("FailWindow");
    AudioSource* music = ObjectfindManager::instance->OnFindMapObject()->ObjectSound();
    ASSERT_NE(music, nullptr);
    AudioSource* jingle = fail->GetNode()->GetComponent<AudioSource>();
    ASSERT_NE(jingle, nullptr);
    const int played = jingle->PlayCount();
    // The music is started explicitly and checked, so that finding it silent later proves that the
    // window stopped it.
    music->Play();
    ASSERT_TRUE(music->IsPlaying());
    fail->Show(true);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(jingle->PlayCount(), played + 1);
}
} // namespace
