// The pets through the real main scene: earned at exactly a theme's full stars, shown beside the
// launcher, cheering and sulking, the pet window's uncovering, and the reward after the last star.

#include "data/PlayerSaveData.h"
#include "engine/Animator.h"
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
#include "obstacles/Beerbarrel.h"
#include "pets/PetDataManager.h"
#include "pets/PetManager.h"
#include "pets/PetObject.h"
#include "ui/ItemButtonManager.h"
#include "ui/ItemPanel.h"
#include "ui/ItemShopWindow.h"
#include "ui/PetRewardWindow.h"
#include "ui/SuccessWindowUI.h"
#include "ui/SucessWindowAni.h"
#include "ui/ThemaButtonManager.h"
#include "ui/UIFindManager.h"
#include "world/ObjectfindManager.h"
#include "world/lPlayerLoadManager.h"
#include "world/lPlayerManager.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
// Loads the real main scene for each test and follows a pet from the stars that earn it to the
// launcher, its reward window and the shop. Tests write stars straight into the save record, then
// call or click what the game uses and step frames so that the scene can react. Pets, windows and
// the record are reached through singletons, which are usable once SetUp has loaded the scene. The
// chosen pet is also kept in Settings under PetKey, which the last test reads back with new
// managers.
class PetTest : public ::testing::Test
{
  protected:
    // A fatal assertion in SetUp keeps the test body from running, so the helpers may dereference
    // the singletons without checking them.
    void SetUp() override
    {
        Resources::SetRoot({});
        Debug::SetEcho(false);
        std::string error;
        ASSERT_NE(GameBoot::LoadMainScene(scene, error), nullptr) << error;
        scene.StepFrames(2);
    }

    UIManager* Part(UIType group, const std::string& name) const
    {
        return UIFindManager::instance->OnFindUIObject(group, name);
    }
    PetManager& Pets() const { return *PetManager::instance; }
    JsonDataType::PlayerSaveData& Record() const
    {
        return lPlayerManager::instacne->lPlayerLoadManager()->SaveData();
    }
    // Gives theme 0's stages these stars, the first `full` of them three each and the rest `rest`.
    void SetStars(int full, int rest)
    {
        // Taken by reference: a copy would leave the record, and so the star sums, unchanged.
        auto& stages = Record().ThemaList()[0].StageDataList();
        for (size_t s = 0; s < stages.size(); ++s)
        {
            // Indices below full get three: SetStars(9, 0) fills stages 0 to 8, 27 stars in all.
            stages[s].OnSetStageData(true, static_cast<int>(s) < full ? 3 : rest);
        }
    }
    ThemaButtonManager* Thema0() const
    {
        return dynamic_cast<ThemaButtonManager*>(Part(UIType::MenuUIType, "Thema0"));
    }
    PetRewardWindow* Window() const
    {
        return dynamic_cast<PetRewardWindow*>(Part(UIType::WindowUIType, "PetEventWindow"));
    }
    void StartStage()
    {
        std::string error;
        ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
        scene.StepFrames(15);
    }
    void BreakTheBarrels()
    {
        // The list is copied, so the loop stays valid if breaking a barrel takes it out of the
        // registry.
        auto goals = *ObjectfindManager::instance->OnGetBrokeObjects();
        for (auto& g : goals)
        {
            dynamic_cast<Beerbarrel*>(g.Get())->BrokeBeerbarrel();
        }
        scene.StepFrames(3);
    }

    Scene scene;
};

// Ownership changes when the theme recounts its stars, so each change of the record is followed by
// OnCaculationSumStar before the pet is checked.
TEST_F(PetTest, AThemesPetIsEarnedAtExactlyItsFullStarsAndNotOneStarBefore)
{
    const int stages = Thema0()->iStageCount();
    ASSERT_GT(stages, 0);
    // All stages but one have three stars and the last has two: with 10 stages that is 29 of 30.
    SetStars(stages - 1, 2); // one star short
    Thema0()->OnCaculationSumStar();
    EXPECT_FALSE(Pets().OnHasPet(PetType::DevilMad));
    SetStars(stages, 0);
    Thema0()->OnCaculationSumStar();
    EXPECT_TRUE(Pets().OnHasPet(PetType::DevilMad));
    EXPECT_FALSE(Pets().OnHasPet(PetType::Pet1));
}

TEST_F(PetTest, WithNoPetSelectedNoneShowsAndNothingIsSubscribed)
{
    ASSERT_EQ(Pets().PetDataManager().SelectPet(), PetType::NotHasPet);
    StartStage();
    for (PetObject* pet : Pets().PetPool())
    {
        ASSERT_NE(pet, nullptr);
        EXPECT_FALSE(pet->GetNode()->ActiveSelf());
    }
    EXPECT_EQ(Pets().ShownPet(), nullptr);
}

TEST_F(PetTest, TheSelectedPetStandsAtTheLauncherCheersOnAClearAndSulksOnAFailure)
{
    // Owned first, then selected, and both before the stage starts, because the pet is expected at
    // the launcher right after the start.
    Pets().OnLoadPet(1);
    Pets().SetSelectPet(PetType::Pet1);
    EXPECT_EQ(Settings::GetInt("PetKey", -1), 1) << "the choice is kept";
    StartStage();
    PetObject* pet = Pets().ShownPet();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->GetPetType(), PetType::Pet1);
    EXPECT_TRUE(pet->GetNode()->ActiveInHierarchy());
    EXPECT_NEAR(pet->GetNode()->Position().x, Pets().LastPetPosition().x, 1e-4f);
    EXPECT_EQ(pet->PetAnimator()->CurrentStateName(), "Idle");

    BreakTheBarrels();
    scene.StepFrames(2);
    EXPECT_TRUE(pet->PetAnimator()->GetBool("Success"));
    EXPECT_EQ(pet->PetAnimator()->CurrentStateName(), "Cheer");
    // Effects go by child order, 0 for the cheer and 1 for the sulk, so reordering the pet's
    // children breaks these checks.
    EXPECT_TRUE(pet->GetNode()->Child(0)->ActiveSelf()) << "the sprout's sparkles";

    // The next load sends it back to idle before it comes out again.
    StartStage();
    // The same PetObject is used across loads, so a Success flag left set would carry the cheer
    // into the new stage.
    EXPECT_FALSE(pet->PetAnimator()->GetBool("Success"));
    EXPECT_TRUE(pet->GetNode()->ActiveInHierarchy());
    // Showing the window is enough to make the pet sulk; no ball has to be lost first.
    Part(UIType::InGameWindowUIType, "FailWindow")->Show(true);
    scene.StepFrames(2);
    EXPECT_TRUE(pet->PetAnimator()->GetBool("Fail"));
    EXPECT_EQ(pet->PetAnimator()->CurrentStateName(), "Sulk");
    EXPECT_TRUE(pet->GetNode()->Child(1)->ActiveSelf()) << "the sprout's tear";
}

TEST_F(PetTest, ThePetWindowUncoversTheIllustrationInProportionToTheStars)
{
    // Theme 0 has fewer than 54 stages, so it needs the least of 162.
    SetStars(9, 0); // 27 stars
    Pets().OnPetRewardEvent(0);
    ASSERT_TRUE(Window()->GetNode()->ActiveSelf());
    EXPECT_EQ(Window()->m_StarText->Text(), "27 / 162");
    EXPECT_NEAR(Window()->m_RewardillustImg->FillAmount(), 27.0f / 162.0f, 1e-5f);
    EXPECT_NEAR(Window()->m_RewardillustImg->GetColor().r, 0.38f, 1e-5f);
    EXPECT_TRUE(Window()->m_StarCollectionObject->ActiveSelf());
    EXPECT_EQ(Window()->m_RewardillustImg->Sprite(), "Sprites/Pet/Pet0illust");
    EXPECT_EQ(Window()->m_PetName->Text(), "Mad Devil");
    // Three stars a stage with a floor of 162: 30 stages give 90, raised to 162, while 60 give 180
    // and keep it.
    EXPECT_EQ(PetRewardWindow::RequiredStars(30), 162);
    EXPECT_EQ(PetRewardWindow::RequiredStars(60), 180);
    EXPECT_EQ(Pets().PetDataManager().SelectPet(), PetType::NotHasPet) << "a pet not owned is not selected";

    // Opened from the shop, closing it does not open the shop.
    Window()->m_ReturnButton->Click();
    scene.StepFrame();
    EXPECT_FALSE(Window()->GetNode()->ActiveSelf());
    EXPECT_FALSE(Part(UIType::MenuUIType, "ItemShopWindow")->GetNode()->ActiveSelf());
}

TEST_F(PetTest, TheLastStarsRewardReturnsToTheMapShowsThePetAndClosingOpensTheShopsBallTab)
{
    const int stages = Thema0()->iStageCount();
    // Both arguments give three, so the whole theme is full here; the next line takes one star
    // back and leaves the sum at 3 x stages - 1.
    SetStars(stages - 1, 3);
    Record().ThemaList()[0].StageDataList()[0].SetClearScore(2); // stage 1 still lacks a star
    StartStage();
    BreakTheBarrels();
    auto* success = dynamic_cast<SuccessWindowUI*>(Part(UIType::InGameWindowUIType, "SuccessWindow"));
    auto* ani = success->GetNode()->GetComponent<SucessWindowAni>();
    // The buttons appear at the end of the entrance; the limit of 600 frames, ten seconds, keeps a
    // window that stays unfinished from hanging the test.
    for (int i = 0; i < 600 && !ani->ButtonsShown(); ++i)
    {
        scene.StepFrame();
    }
    success->m_SuccessWindowButton[0]->Click(); // next: the clear's three stars complete the theme
    scene.StepFrame();
    EXPECT_TRUE(Pets().OnHasPet(PetType::DevilMad));
    EXPECT_EQ(Pets().PetDataManager().SelectPet(), PetType::DevilMad);
    EXPECT_TRUE(Part(UIType::MenuUIType, "ThemaButton")->GetNode()->ActiveInHierarchy());
    ASSERT_TRUE(Window()->GetNode()->ActiveSelf());
    EXPECT_FALSE(Window()->m_StarCollectionObject->ActiveSelf()) << "an earned pet shows whole";

    Window()->m_ReturnButton->Click();
    scene.StepFrame();
    // Closing after a reward leads to the shop, while closing the same window opened for a pet not
    // yet earned does not.
    auto* shop = dynamic_cast<ItemShopWindow*>(Part(UIType::MenuUIType, "ItemShopWindow"));
    EXPECT_TRUE(shop->GetNode()->ActiveSelf());
    EXPECT_EQ(dynamic_cast<ItemPanel*>(Part(UIType::MenuUIType, "ItemMask"))->CurrentTab(),
              ShopType::BallType);
}
TEST_F(PetTest, TheShopsPetTabSelectsAnOwnedPetAndTheChoiceIsRememberedAcrossRuns)
{
    Pets().OnLoadPet(2);
    UIManager* map = Part(UIType::MenuUIType, "ThemaButton");
    map->GetNode()->FindDeep("ShopButton")->GetComponent<UIButton>()->Click();
    scene.StepFrame();
    Part(UIType::MenuUIType, "PetTab")->GetNode()->GetComponent<UIButton>()->Click();
    scene.StepFrame();
    auto* panel = dynamic_cast<ItemPanel*>(Part(UIType::MenuUIType, "ItemMask"));
    ItemButtonManager* bubbles = panel->SlotOf(ShopType::PetType, 2);
    ASSERT_NE(bubbles, nullptr);
    EXPECT_EQ(bubbles->m_ItemImg->Sprite(), "Product/Pet2") << "owned: no lock";
    // Look 1 is owned but not selected, look 2 is selected; the click below moves the slot from
    // one to the other.
    EXPECT_EQ(bubbles->ButtonLook(), 1);
    bubbles->m_ItemBuyButton->Click();
    scene.StepFrame();
    EXPECT_EQ(Pets().PetDataManager().SelectPet(), PetType::Pet2);
    EXPECT_EQ(bubbles->ButtonLook(), 2);
    EXPECT_EQ(Settings::GetInt("PetKey", -1), 2);
    // A pet not owned cannot be chosen.
    panel->SlotOf(ShopType::PetType, 0)->OnBuyItem();
    // OnBuyItem was called directly, so the refusal comes from the handler itself and not from a
    // disabled button.
    EXPECT_EQ(Pets().PetDataManager().SelectPet(), PetType::Pet2);

    // A new manager has nothing but Settings to read from, which is how a later run finds the
    // choice.
    PetDataManager next;
    next.LoadSelectPet();
    EXPECT_EQ(next.SelectPet(), PetType::Pet2);
    Settings::SetInt("PetKey", 7);
    PetDataManager bad;
    bad.LoadSelectPet();
    EXPECT_EQ(bad.SelectPet(), PetType::NotHasPet) << "a stored value that names no pet is ignored";
}
} // namespace
