// The result windows move the game on: a clear is rated, paid and recorded when the player leaves.

#include "data/PlayerSaveData.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/GameBoot.h"
#include "game/GameProcess.h"
#include "game/MainSceneFixture.h"
#include "game/PlayerManager.h"
#include "game/lPlayerLoadManager.h"
#include "game/lPlayerResource.h"
#include "obstacles/Beerbarrel.h"
#include "ui/FailWindowUI.h"
#include "ui/SuccessWindowUI.h"
#include "ui/UIFindManager.h"
#include "world/ObjectfindManager.h"

#include <gtest/gtest.h>

namespace
{
class ResultWindowTest : public MainSceneFixture
{
  protected:
    template <class T> T* Window(const char* name)
    {
        return dynamic_cast<T*>(UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, name));
    }

    void BreakEveryBarrel()
    {
        auto goals = *ObjectfindManager::instance->OnGetBrokeObjects();
        for (auto& g : goals)
        {
            dynamic_cast<Beerbarrel*>(g.Get())->BrokeBeerbarrel();
        }
        scene.StepFrame();
    }
};

TEST_F(ResultWindowTest, RatingByBallsLeftAndTheRewardTable)
{
    struct Case
    {
        int balls;
        int stars;
        int gold;
    };
    const Case cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 2, 3}, {3, 3, 5}, {7, 3, 5}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(SuccessWindowUI::StarsFor(c.balls), c.stars) << c.balls;
        EXPECT_EQ(SuccessWindowUI::GoldFor(c.balls), c.gold) << c.balls;
    }
}

TEST_F(ResultWindowTest, NextStagePaysRecordsTheClearAndLoadsTheNextStage)
{
    auto* window = Window<SuccessWindowUI>("SuccessWindow");
    ASSERT_NE(window, nullptr);
    const int goldBefore = PlayerManager::instacne->lPlayerResource()->PlayerGold();
    BreakEveryBarrel();
    ASSERT_TRUE(window->GetNode()->ActiveSelf());
    EXPECT_EQ(window->Stars(), 3); // all three balls still there

    window->OnGotoNextStage();
    EXPECT_FALSE(window->GetNode()->ActiveSelf());
    EXPECT_EQ(PlayerManager::instacne->lPlayerResource()->PlayerGold(), goldBefore + 5);
    const JsonDataType::PlayerSaveData& record = PlayerManager::instacne->lPlayerLoadManager()->SaveData();
    EXPECT_EQ(record.OnGetThemaSumStar(0, 1), 3);
    EXPECT_EQ(GameProcess::m_lGameProcess->StageInStage().iStageInStage, 1);
    // Stage 0-1 is on: its three balls wait and its barrel stands whole.
    EXPECT_EQ(ObjectfindManager::instance->OnGetBallObjects()->size(), 3u);
    auto* goal = dynamic_cast<Beerbarrel*>((*ObjectfindManager::instance->OnGetBrokeObjects())[0].Get());
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->isBeerbarrelCombined());
}

TEST_F(ResultWindowTest, RestartFromTheFailWindowPlaysTheSameStageAgain)
{
    auto* fail = Window<FailWindowUI>("FailWindow");
    ASSERT_NE(fail, nullptr);
    fail->Show(true);
    fail->OnGameReStart();
    EXPECT_FALSE(fail->GetNode()->ActiveSelf());
    EXPECT_EQ(GameProcess::m_lGameProcess->StageInStage().iStageInStage, 0);
    EXPECT_EQ(ObjectfindManager::instance->OnGetBallObjects()->size(), 3u);
}
} // namespace
