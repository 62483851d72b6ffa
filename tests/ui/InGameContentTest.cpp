// The in-game display as authored: every part registers under the name the game looks it up by,
// only the menu's gold stays shown, the launcher's tip is where the art has it, and the banner's
// animation hides it by its end event.

#include "UIFixture.h"
#include "engine/Template.h"
#include "ui/AngleArrowUI.h"
#include "ui/CanvasPlacement.h"
#include "ui/PopUpWindow.h"
#include "ui/PowerArrowUI.h"

#include <gtest/gtest.h>

namespace
{
class InGameContentTest : public UIFixture
{
  protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        const NodeTemplate* t = Templates::Load("Scenes/UI/InGame");
        ASSERT_NE(t, nullptr) << (Debug::Captured().empty() ? "" : Debug::Captured().back());
        root = scene.Instantiate(*t, canvasNode);
        scene.StepFrame();
    }

    Node* root = nullptr;
};

TEST_F(InGameContentTest, EveryPartRegistersAndOnlyTheGoldStaysShown)
{
    struct Entry
    {
        UIType group;
        const char* name;
    };
    const Entry entries[] = {
        {UIType::BallUIType, "AngleArrow"},
        {UIType::BallUIType, "PowerArrow"},
        {UIType::BallUIType, "BallText"},
        {UIType::BallUIType, "TouchCenter"},
        {UIType::InGameWindowUIType, "BallCount"},
        {UIType::InGameWindowUIType, "PauseButton"},
        {UIType::InGameWindowUIType, "PauseWindow"},
        {UIType::InGameWindowUIType, "SuccessWindow"},
        {UIType::InGameWindowUIType, "ContinueWindow"},
        {UIType::InGameWindowUIType, "FailWindow"},
        {UIType::InGameWindowUIType, "PopupWindow"},
    };
    for (const Entry& e : entries)
    {
        UIManager* part = ui->OnFindUIObject(e.group, e.name);
        ASSERT_NE(part, nullptr) << e.name;
        EXPECT_FALSE(part->IsShown()) << e.name;
    }
    UIManager* gold = ui->OnFindUIObject(UIType::MenuUIType, "PlayerJewelry");
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->IsShown());
    EXPECT_EQ(exclusive->m_UIObjectList.size(), 5u); // the result windows, the pause window, the buff shop
    EXPECT_FALSE(Debug::HasLineContaining("refused"));
}

TEST_F(InGameContentTest, TheTipIsAtTheArrowsPointAndTheBannerHidesItselfWhenItsAnimationEnds)
{
    auto* arrow = dynamic_cast<AngleArrowUI*>(ui->OnFindUIObject(UIType::BallUIType, "AngleArrow"));
    arrow->Show(true);
    arrow->SetWorldPosition({0, 0});
    arrow->OnChangeAngle(90.0f);
    const Vector2 tip = arrow->TipWorldPosition();
    EXPECT_NEAR(tip.x, 0.0f, 1e-3f);
    EXPECT_NEAR(tip.y, 4.12f, 1e-3f);

    auto* banner = dynamic_cast<PopUpWindow*>(ui->OnFindUIObject(UIType::InGameWindowUIType, "PopupWindow"));
    banner->OnPlayAni(1);
    scene.StepFrames(60);
    EXPECT_TRUE(banner->IsShown());
    scene.StepFrames(40); // the clip is 1.5 s long
    EXPECT_FALSE(banner->IsShown());
}
} // namespace
