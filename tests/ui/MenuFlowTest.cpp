// The menus through the real main scene: theme map, stage screen, a stage, the result window and back.

#include "app/AutomationRunner.h"
#include "data/PlayerSaveData.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "obstacles/Beerbarrel.h"
#include "ui/MapThemaManager.h"
#include "ui/StageButtonManager.h"
#include "ui/StagePanelManager.h"
#include "ui/StageText.h"
#include "ui/SuccessWindowUI.h"
#include "ui/SucessWindowAni.h"
#include "ui/ThemaButtonManager.h"
#include "ui/UIFindManager.h"
#include "world/ObjectfindManager.h"
#include "world/lPlayerLoadManager.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
// Each test gets a freshly booted main scene, drives it by clicking buttons and stepping frames,
// and reads the result from the UI objects, the save record and the captured log. The helpers look
// parts up by group and name through UIFindManager's static instance on each call, so they keep
// working after a test boots a second scene. A stage is played in a fixed order: start it,
// ClearStage(), then WaitForTheButtons() before a button of the result window is pressed.
// MenuAutomation is the exception: it uses no fixture and sends a command script through
// AutomationRunner instead.
class MenuFlowTest : public ::testing::Test
{
  protected:
    // Boot() holds a fatal assertion. When it fails here, GoogleTest skips the test body, so no
    // test runs against a scene that did not load.
    void SetUp() override { Boot(); }

    void Boot()
    {
        Resources::SetRoot({});
        Debug::SetEcho(false);
        // Logged() searches the whole capture, so it must start empty for a match to belong to
        // this boot.
        Debug::ClearCapture();
        scene = std::make_unique<Scene>();
        std::string error;
        ASSERT_NE(GameBoot::LoadMainScene(*scene, error), nullptr) << error;
        scene->StepFrame();
    }

    UIManager* Part(UIType group, const char* name) const
    {
        return UIFindManager::instance->OnFindUIObject(group, name);
    }
    bool Shown(UIType group, const char* name) const
    {
        UIManager* part = Part(group, name);
        // False for a part that is not found as well as for one that is inactive itself or through
        // a parent. ActiveInHierarchy() matters here because a panel can be hidden by switching
        // off something above it.
        return part != nullptr && part->GetNode()->ActiveInHierarchy();
    }
    MapThemaManager* Map() const
    {
        // The cast passes a null lookup on as null and also gives null for a part of another type,
        // so one ASSERT_NE covers both.
        return dynamic_cast<MapThemaManager*>(Part(UIType::MenuUIType, "ThemaButton"));
    }
    StagePanelManager* Stages() const
    {
        return dynamic_cast<StagePanelManager*>(Part(UIType::MenuUIType, "StageMask"));
    }
    JsonDataType::PlayerSaveData& Record() const
    {
        // Returned by reference: what a test writes here changes the record the running game
        // reads, without a file in between.
        return PlayerManager::instacne->lPlayerLoadManager()->SaveData();
    }
    void Press(Behaviour* part)
    {
        part->GetNode()->GetComponent<UIButton>()->Click();
        // The frame after the click lets work that waits for the next update happen before the
        // caller checks anything.
        scene->StepFrame();
    }
    void ClearStage()
    {
        scene->StepFrames(15);
        // The list is copied on purpose. Breaking a barrel may change the manager's own list, and
        // the loop must not walk a container that changes under it.
        auto goals = *ObjectfindManager::instance->OnGetBrokeObjects();
        for (auto& g : goals)
        {
            // Breaks the goals directly instead of throwing balls at them, so the outcome does not
            // hang on physics. This works only for stages whose goals are all Beerbarrel objects.
            dynamic_cast<Beerbarrel*>(g.Get())->BrokeBeerbarrel();
        }
        scene->StepFrames(3);
    }
    // The success window's buttons fade in at the end of its entrance.
    void WaitForTheButtons()
    {
        auto* ani = Success()->GetNode()->GetComponent<SucessWindowAni>();
        // The limit of 600 frames turns an entrance that never finishes into a failed assertion
        // below instead of an endless loop.
        for (int i = 0; i < 600 && !ani->ButtonsShown(); ++i)
        {
            scene->StepFrame();
        }
        ASSERT_TRUE(ani->ButtonsShown());
    }
    SuccessWindowUI* Success() const
    {
        return dynamic_cast<SuccessWindowUI*>(Part(UIType::InGameWindowUIType, "SuccessWindow"));
    }
    bool Logged(const std::string& words) const
    {
        const auto& log = Debug::Captured();
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(words) != std::string::npos; });
    }

    std::unique_ptr<Scene> scene;
};

TEST_F(MenuFlowTest, AFirstStartLandsOnTheThemeMapWithThemeZeroAndOnlyStageOneOpen)
{
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(Shown(UIType::MenuUIType, "ThemaButton"));
    EXPECT_FALSE(Shown(UIType::StageUIType, "StagePanel"));
    ASSERT_EQ(Map()->ThemaCount(), 4);
    EXPECT_TRUE(Map()->Thema(0)->Unlocked());
    EXPECT_FALSE(Map()->Thema(1)->Unlocked()); // has a stage, but the record has not reached it
    EXPECT_FALSE(Map()->Thema(3)->Unlocked()); // the placeholder of themes still to come
    // 54 stages with up to three stars each give the maximum of 162.
    EXPECT_EQ(Map()->Thema(0)->SumStarText(), "0/162");

    // A closed theme's click does nothing.
    Press(Map()->Thema(1));
    EXPECT_TRUE(Shown(UIType::MenuUIType, "ThemaButton"));

    Press(Map()->Thema(0));
    EXPECT_FALSE(Shown(UIType::MenuUIType, "ThemaButton"));
    EXPECT_TRUE(Shown(UIType::StageUIType, "StagePanel"));
    ASSERT_EQ(Stages()->StageIdxLength(), 54);
    EXPECT_TRUE(Stages()->StageButton(0)->Unlocked());
    // Starts at 1 because stage index 0 is the one open stage. The failing index is printed with
    // the message.
    for (int s = 1; s < 54; ++s)
    {
        EXPECT_FALSE(Stages()->StageButton(s)->Unlocked()) << s;
    }
    // All three pages are full: page 3 ends with stage 54.
    EXPECT_TRUE(Part(UIType::MenuUIType, "Stage25")->GetNode()->ActiveSelf());
    EXPECT_TRUE(Part(UIType::MenuUIType, "Stage54")->GetNode()->ActiveSelf());

    // A locked stage's click does nothing.
    Press(Stages()->StageButton(1));
    EXPECT_TRUE(Shown(UIType::StageUIType, "StagePanel"));
    // This flag tells play from menus, so it shows that the locked button did not start a stage
    // behind the panel.
    EXPECT_FALSE(UIFindManager::instance->m_bInGameUI);
}

TEST_F(MenuFlowTest, ClearingAStageOpensTheNextAndTheMenuButtonShowsItsStars)
{
    Press(Map()->Thema(0));
    Press(Stages()->StageButton(0));
    EXPECT_TRUE(UIFindManager::instance->m_bInGameUI);
    EXPECT_FALSE(Shown(UIType::StageUIType, "StagePanel"));
    ClearStage();
    ASSERT_TRUE(Success()->IsShown());
    WaitForTheButtons();

    Press(Success()->m_SuccessWindowButton[2]); // menu
    EXPECT_TRUE(Shown(UIType::StageUIType, "StagePanel"));
    EXPECT_FALSE(UIFindManager::instance->m_bInGameUI);
    StageButtonManager* first = Stages()->StageButton(0);
    EXPECT_EQ(first->m_StageStarImg->Sprite(), "Star/3");
    EXPECT_TRUE(first->m_StageStarImg->GetNode()->ActiveSelf());
    EXPECT_TRUE(Stages()->StageButton(1)->Unlocked());
    // One clear opens exactly one more stage: index 1 is open now and index 2 must still be
    // closed.
    EXPECT_FALSE(Stages()->StageButton(2)->Unlocked());

    // Back to the map: the theme's star total reads sum/max.
    Press(Part(UIType::MenuUIType, "ThemaReturn"));
    EXPECT_TRUE(Shown(UIType::MenuUIType, "ThemaButton"));
    EXPECT_FALSE(Shown(UIType::StageUIType, "StagePanel"));
    // The three stars just earned on stage 1 are the whole sum, and the maximum stays 54 * 3 =
    // 162.
    EXPECT_EQ(Map()->Thema(0)->SumStarText(), "3/162");
}

TEST_F(MenuFlowTest, PageArrowsDoNothingAtTheEndsOrDuringAMove)
{
    Press(Map()->Thema(0));
    StagePanelManager* pages = Stages();
    // The pages sit side by side on the panel's first child, and turning a page shifts that
    // child's x. The later checks measure against the position it has on page 1.
    Node* strip = pages->GetNode()->Child(0);
    const float start = strip->LocalPosition().x;

    pages->OnPageMoveButtonClick(false); // previous, on page 1
    EXPECT_EQ(pages->PageIdx(), 0);
    EXPECT_FALSE(pages->Moving());

    pages->OnPageMoveButtonClick(true);
    EXPECT_TRUE(pages->Moving());
    // If this second click were counted or queued, the index below would be 2 instead of 1.
    pages->OnPageMoveButtonClick(true); // during the move
    // Forty frames are enough for the slide to end, which the Moving() check right after confirms.
    scene->StepFrames(40);
    EXPECT_FALSE(pages->Moving());
    EXPECT_EQ(pages->PageIdx(), 1);
    // Going forward moves the strip to the left by one page width. The half unit of tolerance
    // leaves room for the end of the animation.
    EXPECT_NEAR(strip->LocalPosition().x, start - pages->fWidthSize, 0.5f);

    pages->OnPageMoveButtonClick(true);
    scene->StepFrames(40);
    pages->OnPageMoveButtonClick(true); // next, on page 3
    EXPECT_EQ(pages->PageIdx(), 2);
    EXPECT_FALSE(pages->Moving());
    EXPECT_NEAR(strip->LocalPosition().x, start - 2 * pages->fWidthSize, 0.5f);

    // The same theme's button again: page 1, no animation.
    Press(Part(UIType::MenuUIType, "ThemaReturn"));
    Press(Map()->Thema(0));
    EXPECT_EQ(pages->PageIdx(), 0);
    // Compared without the wider tolerance used above: the strip is put back at once, with only
    // the single frame of Press() in between.
    EXPECT_FLOAT_EQ(strip->LocalPosition().x, start);
}

TEST_F(MenuFlowTest, TheInGameLabelNamesThemeAndStageInDigitPictures)
{
    struct Case
    {
        int stage;
        const char* first;
        bool second;
    };
    // Index 0 is stage 1, one digit, so the second picture is off. Index 12 is stage 13, shown as
    // the pictures 1 and 3. Both cases therefore expect a 1 in the first place.
    for (const Case c : {Case{0, "BallCount/1", false}, Case{12, "BallCount/1", true}})
    {
        std::string error;
        ASSERT_TRUE(GameBoot::StartStage(0, c.stage, error)) << error;
        auto* label = dynamic_cast<StageText*>(Part(UIType::InGameWindowUIType, "ThemaStageText"));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->IsShown());
        EXPECT_EQ(label->m_ThemaTextImg->Sprite(), "BallCount/1"); // theme 0 reads 1
        EXPECT_EQ(label->m_StageTextImg[0]->Sprite(), c.first);
        EXPECT_EQ(label->m_StageTextImg[1]->GetNode()->ActiveSelf(), c.second);
        if (c.second)
        {
            EXPECT_EQ(label->m_StageTextImg[1]->Sprite(), "BallCount/3"); // stage 13
        }
    }
}

TEST_F(MenuFlowTest, StageNumbersAreOneOrTwoDigitPictures)
{
    auto& stages = Record().ThemaList()[0].StageDataList();
    // Indexes 8 and 9 are needed below, and the list may be shorter than that, so it is filled up
    // to ten entries first.
    while (stages.size() < 10)
    {
        stages.emplace_back(false);
    }
    for (auto& s : stages)
    {
        s.SetOpenStage(true);
    }
    // The theme is opened only after the record has been changed, so that the stage screen is
    // filled from the changed record.
    Press(Map()->Thema(0));
    StageButtonManager* ninth = Stages()->StageButton(8);
    StageButtonManager* tenth = Stages()->StageButton(9);
    EXPECT_EQ(ninth->m_StageNumberImg[0]->Sprite(), "StageImg/9");
    // Stage 9 needs one digit, so its second picture must be switched off. Stage 10 uses both, a 1
    // followed by a 0.
    EXPECT_FALSE(ninth->m_StageNumberImg[1]->GetNode()->ActiveSelf());
    EXPECT_EQ(tenth->m_StageNumberImg[0]->Sprite(), "StageImg/1");
    EXPECT_EQ(tenth->m_StageNumberImg[1]->Sprite(), "StageImg/0");
    EXPECT_TRUE(tenth->m_StageNumberImg[1]->GetNode()->ActiveSelf());
    // With two digits, each picture takes its own x from OneNumbersPos: entry 0 for the tens and
    // entry 1 for the units.
    EXPECT_EQ(tenth->m_StageNumberImg[0]->GetNode()->LocalPosition().x, tenth->OneNumbersPos[0].x);
    EXPECT_EQ(tenth->m_StageNumberImg[1]->GetNode()->LocalPosition().x, tenth->OneNumbersPos[1].x);
}

TEST_F(MenuFlowTest, ClearingTheLastStageOfAThemeOpensTheNextOnTheRefreshedMap)
{
    struct Case
    {
        int theme;
        int had;
        int hadAfter;
    };
    // Theme 0 opens theme 1; from the limit theme (2) nothing further opens.
    const Case cases[] = {{0, 0, 1}, {2, 2, 2}};
    for (const Case& c : cases)
    {
        Record().SetHadThema(c.had);
        // At least 1, so that the index stages - 1 never goes below 0. A theme with 54 stages
        // gives index 53, and one with none gives index 0.
        const int stages = std::max(1, Map()->Thema(c.theme)->iStageCount());
        std::string error;
        if (!GameBoot::StartStage(c.theme, stages - 1, error))
        {
            // A theme whose stages are not there yet: play theme 0's last stage in its place.
            ASSERT_TRUE(GameBoot::StartStage(0, 24, error)) << error;
            // The running stage is relabelled as the last one of the wanted theme, so clearing it
            // is judged as the end of that theme.
            GameProcess::m_lGameProcess->SetStageInStage({c.theme, stages - 1});
        }
        ClearStage();
        ASSERT_TRUE(Success()->IsShown()) << c.theme;
        WaitForTheButtons();
        // After a theme's last stage the next button leads to the theme map, where the checks
        // below look.
        Press(Success()->m_SuccessWindowButton[0]); // next: there is none
        EXPECT_EQ(Record().HadThema(), c.hadAfter) << c.theme;
        EXPECT_TRUE(Shown(UIType::MenuUIType, "ThemaButton")) << c.theme;
    }
    // Theme 1 has become clickable without a restart.
    Record().SetHadThema(1);
    // The record was written directly, so the map has to be told to read it again before its
    // buttons match.
    Map()->OnRenewThemaButton();
    ASSERT_TRUE(Map()->Thema(1)->Unlocked());
    Press(Map()->Thema(1));
    EXPECT_TRUE(Shown(UIType::StageUIType, "StagePanel"));
    EXPECT_EQ(Stages()->iThemaIdx(), 1);
    EXPECT_TRUE(Stages()->StageButton(0)->Unlocked());
}

TEST_F(MenuFlowTest, BadInputLeavesTheMenusOpenWithOneLineNamingTheProblem)
{
    // A record whose HadThema is past the themes there are, read at the next start.
    Record().SetHadThema(3);
    // The value must reach the file, because the next Boot() is meant to load it from there like a
    // real start.
    PlayerManager::instacne->lPlayerLoadManager()->OnFileSave();
    // The old scene is destroyed before Boot() runs. The assignment inside Boot() alone would
    // build the new scene while the old one still exists.
    scene.reset();
    Boot();
    EXPECT_TRUE(Logged("HadThema 3 is beyond"));
    EXPECT_TRUE(Shown(UIType::MenuUIType, "ThemaButton"));
    EXPECT_TRUE(Map()->Thema(0)->Unlocked());
    // A value that is too high is reported but does not lock the player out: the real themes stay
    // open, and only the placeholder remains closed.
    EXPECT_TRUE(Map()->Thema(1)->Unlocked());
    EXPECT_FALSE(Map()->Thema(3)->Unlocked());
    // A theme folder without stage texts keeps its button closed, whatever the record allows.
    if (Map()->Thema(2)->iStageCount() == 0)
    {
        EXPECT_FALSE(Map()->Thema(2)->Unlocked());
        EXPECT_TRUE(Logged("theme 2: no stage texts"));
    }

    // A stage text that no longer reads keeps the player on the stage screen.
    Press(Map()->Thema(0));
    StageButtonManager* first = Stages()->StageButton(0);
    // Cut-off JSON: the object and its array are opened and never closed, so parsing must fail.
    first->m_StageAsset = "{\"m_MapData\": [";
    // Emptied just before the press, so the log check at the end can only match a line this press
    // caused.
    Debug::ClearCapture();
    Press(first);
    EXPECT_TRUE(Shown(UIType::StageUIType, "StagePanel"));
    EXPECT_FALSE(UIFindManager::instance->m_bInGameUI);
    // The message must name the stage as theme index and stage index, here 0-0.
    EXPECT_TRUE(Logged("StageData0-0"));
}

TEST(MenuAutomation, AWalkFromTheThemeMapThroughAClearBackToTheStageScreen)
{
    // No fixture runs for this test, so it sets the resource root itself before loading the
    // script.
    Resources::SetRoot({});
    std::string error;
    auto script = Resources::LoadText("Data/Stage0Scripts/StageData0-0");
    ASSERT_TRUE(script.has_value());
    auto commands =
        AutomationScript::Parse("click Thema0\nclick Stage1\nclick Close\n" + *script + "menu\n", error);
    ASSERT_TRUE(commands.has_value()) << error;
    AutomationOptions options;
    options.theme = -1; // start as the window does
    options.script = *commands;
    nlohmann::json report = AutomationRunner::Run(options, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(report["result"], "cleared");
    EXPECT_EQ(report["stars"], 3);
    EXPECT_EQ(report["stage"], "0-0");
    EXPECT_EQ(report["screen"], "StagePanel");

    // Stage 2 is open now, stage 3 is not: its click starts nothing.
    commands = AutomationScript::Parse("click Thema0\nclick Stage3\n", error);
    options.script = *commands;
    // The options are used again with only the script replaced, so this run also begins at the
    // theme map.
    report = AutomationRunner::Run(options, error);
    EXPECT_EQ(report["screen"], "StagePanel");
    EXPECT_EQ(report["stage"], "");
}

TEST_F(MenuFlowTest, TheParkAndTheTombEachFillTheStageScreensThreePages)
{
    // A record that has reached theme 2 opens themes 1 and 2 together, so the loop can visit both
    // without clearing a stage.
    Record().SetHadThema(2);
    Map()->OnRenewThemaButton();
    for (int theme : {1, 2})
    {
        ASSERT_TRUE(Map()->Thema(theme)->Unlocked()) << theme;
        EXPECT_EQ(Map()->Thema(theme)->SumStarText(), "0/162") << theme;
        Press(Map()->Thema(theme));
        ASSERT_TRUE(Shown(UIType::StageUIType, "StagePanel")) << theme;
        EXPECT_EQ(Stages()->StageIdxLength(), 54) << theme;
        // Every button of the three pages has a stage: none is hidden.
        EXPECT_TRUE(Part(UIType::MenuUIType, "Stage54")->GetNode()->ActiveSelf()) << theme;
        StagePanelManager* pages = Stages();
        // Page indexes count from 0, so two clicks lead to the third page, index 2. The second
        // theme also expects index 1 after its first click, although the first theme was left on
        // index 2: opening another theme must start at the first page.
        for (int page = 1; page <= 2; ++page)
        {
            pages->OnPageMoveButtonClick(true);
            // A click during a slide is ignored, so the slide has to end before the next one. The
            // limit of 240 frames keeps a stuck slide from hanging the test.
            for (int i = 0; i < 240 && pages->Moving(); ++i)
            {
                scene->StepFrame();
            }
            EXPECT_EQ(pages->PageIdx(), page) << theme;
        }
        pages->OnPageMoveButtonClick(true); // there is no fourth page
        EXPECT_EQ(pages->PageIdx(), 2) << theme;
        // The next theme's button is on the map, so the loop has to go back there first.
        Press(Part(UIType::MenuUIType, "ThemaReturn"));
        ASSERT_TRUE(Shown(UIType::MenuUIType, "ThemaButton")) << theme;
    }
}
} // namespace
