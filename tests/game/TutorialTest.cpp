// Tutorials through the real main scene: shown once per device, and the stage waits for them.

#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/PlayerManager.h"
#include "game/TutorialManager.h"
#include "launch/PlayerInputManager.h"
#include "ui/BallCountUI.h"
#include "ui/StageButtonManager.h"
#include "ui/StagePanelManager.h"
#include "ui/UIFindManager.h"
#include "world/lPlayerInventoryManager.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
// Drives the main scene by clicking its buttons, calling its managers and stepping frames, then
// checks which picture the tutorial shows, whether the launch input is reading and what the
// settings keep. Every test begins on a newly booted scene, and the helpers reach the managers
// through global instances, so they are usable only after Boot has loaded it. One test starts its
// stage through the menu and one through GameBoot::StartStage; the other two set the current stage
// and call OnShowTutorial themselves, with no frames stepped in between.
class TutorialTest : public ::testing::Test
{
  protected:
    void SetUp() override { Boot(); }
    // Kept apart from SetUp so that a test can call it again midway and stand for a second run of
    // the game. It leaves the settings alone, which is what lets a tutorial seen before the reboot
    // still count as seen.
    void Boot()
    {
        // Assigning the new scene alone would build it while the old one still lived; the reset
        // makes sure the two never overlap.
        scene.reset();
        Resources::SetRoot({});
        Debug::SetEcho(false);
        scene = std::make_unique<Scene>();
        std::string error;
        ASSERT_NE(GameBoot::LoadMainScene(*scene, error), nullptr) << error;
        scene->StepFrame();
    }
    TutorialManager* Tutorial() const { return GameProcess::m_lGameProcess->Tutorial(); }
    PlayerInputManager* Launch() const
    {
        return dynamic_cast<PlayerInputManager*>(PlayerManager::instacne->lPlayerInputManager());
    }
    // A stage started the way a player starts it: its button on the stage screen.
    void PlayFromTheMenu(int stage)
    {
        auto* page = dynamic_cast<StagePanelManager*>(
            UIFindManager::instance->OnFindUIObject(UIType::MenuUIType, "StageMask"));
        UIFindManager::instance->OnFindUIObject(UIType::MenuUIType, "Thema0")
            ->GetNode()
            ->GetComponent<UIButton>()
            ->Click();
        ASSERT_NE(page->StageButton(stage), nullptr);
        // Unlocked by hand, so the test needs no earlier progress in the game.
        page->StageButton(stage)->m_bUnlockStage = true;
        page->StageButton(stage)->OnButtonClick();
        // Has to outlast the short delay before the launch input starts, because callers check
        // IsReadingInput right after this returns.
        scene->StepFrames(20);
    }

    std::unique_ptr<Scene> scene;
};

TEST_F(TutorialTest, TheFirstStageWaitsForItsTutorialAndShowsItOncePerDevice)
{
    PlayFromTheMenu(0);
    ASSERT_TRUE(Tutorial()->Showing());
    EXPECT_EQ(Tutorial()->m_TutorialImg->Sprite(), "Sprites/Tutorial/Input");
    auto* counter = dynamic_cast<BallCountUI*>(
        UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, "BallCount"));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->m_BallNumberImg->Sprite(), "BallCount/3")
        << "the stage's balls show behind the tutorial";
    EXPECT_FALSE(Tutorial()->m_TutorialText->Text().empty());
    // Six times the wait that is enough for a stage without a tutorial, so an input still off here
    // is held by the picture and not by the usual start delay.
    scene->StepFrames(120);
    EXPECT_FALSE(Launch()->IsReadingInput()); // play waits for the picture to go
    EXPECT_FALSE(UIFindManager::instance->OnPlayerIsEnalbeTouchInput());

    Tutorial()->m_TutorialExitButton->Click();
    scene->StepFrames(20);
    EXPECT_FALSE(Tutorial()->Showing());
    EXPECT_TRUE(Launch()->IsReadingInput());
    // The key is the stage number as text, and 1 marks its tutorial as seen.
    EXPECT_EQ(Settings::GetInt("0"), 1);

    // Another run on this device: straight to play.
    Boot();
    PlayFromTheMenu(0);
    EXPECT_FALSE(Tutorial()->Showing());
    EXPECT_TRUE(Launch()->IsReadingInput());
}

TEST_F(TutorialTest, SixStagesOfTheFirstThemeHaveOneAndClosingOneRemembersItsStage)
{
    struct Case
    {
        int theme;
        int stage;
        bool shows;
    };
    // The last case repeats stage number 4 under theme 1, so the theme has to count as well as the
    // number.
    const Case cases[] = {{0, 0, true}, {0, 4, true},  {0, 8, true},  {0, 16, true}, {0, 24, true},
                          {0, 2, true}, {0, 1, false}, {0, 3, false}, {0, 5, false}, {1, 4, false}};
    TutorialManager* tutorial = Tutorial();
    for (const Case& c : cases)
    {
        GameProcess::m_lGameProcess->SetStageInStage({c.theme, c.stage});
        EXPECT_EQ(tutorial->OnShowTutorial(), c.shows) << c.theme << "-" << c.stage;
        EXPECT_EQ(tutorial->Showing(), c.shows) << c.theme << "-" << c.stage;
        if (c.shows)
        {
            // Hiding the picture's parent takes it off the screen without marking the stage as
            // seen: 0-2 is hidden this way here and must still show again after the loop.
            tutorial->m_TutorialImg->GetNode()->Parent()->SetActive(false);
        }
    }
    GameProcess::m_lGameProcess->SetStageInStage({0, 2});
    ASSERT_TRUE(tutorial->OnShowTutorial());
    EXPECT_EQ(tutorial->m_TutorialImg->Sprite(), "Sprites/Tutorial/Item");
    // Unlike hiding, this records the current stage, so the same call that just returned true now
    // returns false.
    tutorial->OnExitTutorial();
    EXPECT_EQ(Settings::GetInt("2"), 1);
    EXPECT_FALSE(tutorial->OnShowTutorial());
    // The close button sits on the picture's top right corner.
    const Vector3 close = tutorial->m_TutorialExitButton->GetNode()->LocalPosition();
    EXPECT_FLOAT_EQ(close.x, 700.0f);
    EXPECT_FLOAT_EQ(close.y, 450.0f);
}

// The pictures show the launcher the player has selected, drawn from its stage sprites; the stone
// picture has no launcher, and the one every player starts with is the plain picture.
TEST_F(TutorialTest, ThePicturesShowTheSelectedLauncher)
{
    struct Picture
    {
        int stage;
        const char* name;
        bool launcher;
    };
    const Picture pictures[] = {{0, "Input", true},   {4, "Wallbounce", true},  {8, "BrokeStone", false},
                                {16, "Spring", true}, {24, "PuzzleBall", true}, {2, "Item", true}};
    lPlayerInventoryManager* inventory = PlayerManager::instacne->lPlayerInventoryManager();
    TutorialManager* tutorial = Tutorial();
    // Walks the enum by number from 0, so a launcher placed after KingLauncher would not be
    // covered.
    for (int k = 0; k <= static_cast<int>(LauncherType::KingLauncher); ++k)
    {
        const auto launcher = static_cast<LauncherType>(k);
        inventory->OnAddLauncher(launcher);
        // Adding a launcher must also select it, since the pictures follow the selection.
        ASSERT_EQ(inventory->SelecetLauncher(), launcher);
        for (const Picture& p : pictures)
        {
            // The launcher's folder, or nothing. For stage 0 a launcher other than NormalLauncher
            // gives "Sprites/Tutorial/<its name>/Input"; for stage 8 every launcher gives
            // "Sprites/Tutorial/BrokeStone".
            const std::string own = launcher != LauncherType::NormalLauncher && p.launcher
                                        ? std::string(ToName(launcher)) + "/"
                                        : std::string();
            GameProcess::m_lGameProcess->SetStageInStage({0, p.stage});
            ASSERT_TRUE(tutorial->OnShowTutorial()) << p.name;
            const std::string& shown = tutorial->m_TutorialImg->Sprite();
            EXPECT_EQ(shown, "Sprites/Tutorial/" + own + p.name) << ToName(launcher);
            // A matching name proves only the choice; this proves that there is a sprite behind
            // it.
            EXPECT_TRUE(Resources::FindSprite(shown).has_value()) << shown;
            tutorial->m_TutorialImg->GetNode()->Parent()->SetActive(false);
        }
    }
}

TEST_F(TutorialTest, AStageStartedDirectlyGoesStraightToPlay)
{
    std::string error;
    ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
    // The same wait as on the menu path, so the input must be reading just as early.
    scene->StepFrames(20);
    EXPECT_FALSE(Tutorial()->Showing());
    EXPECT_TRUE(Launch()->IsReadingInput());
    EXPECT_FALSE(Settings::HasKey("0")); // not seen: a player coming through the menus still gets it
}
} // namespace
