// Registration and lookup, start-up order, placement for the screen shape, one window at a time, the
// exclusive windows, the touch block, the in-game switch and the buff banner.

#include "UIFixture.h"
#include "engine/AudioSource.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "services/SoundManager.h"
#include "ui/BallCountUI.h"
#include "ui/ContinueWindowUI.h"
#include "ui/FailWindowUI.h"
#include "ui/InGameUIManager.h"
#include "ui/PauseUI.h"
#include "ui/PauseWindowUI.h"
#include "ui/PlayerResourceTextUI.h"
#include "ui/PopUpWindow.h"
#include "ui/SuccessWindowUI.h"
#include "ui/UIWindowManager.h"

#include <gtest/gtest.h>

namespace
{
// A window with the least behaviour: it takes its name from its node and ignores the screen shape,
// so what a test sees when its node is switched on comes from UIWindowManager.
class TestWindow : public UIWindowManager
{
    TS_BEHAVIOUR(TestWindow)
  protected:
    void OnInitUI() override { NameAfterNode(UIType::WindowUIType); }
    void OnAdjustResolution() override {}
};
TS_REGISTER(TestWindow, UIWindowManager, [](TypeBuilder<TestWindow>&) {})

using UIFrameworkTest = UIFixture;

// Adds a bare part and sets its group straight away. The group has to be set before the next
// StepFrame, because that frame registers the part under its group and node name; callers must
// therefore step a frame before looking it up.
InGameUIManager* Plain(UIFixture& f, Node* n, UIType group)
{
    auto* part = n->AddComponent<InGameUIManager>();
    part->m_UIType = group;
    (void)f;
    return part;
}

// Lookup goes by group and node name together. Two "Panel" parts in the window group compete and
// the one created first is found, while the "Panel" in the stage group is a separate entry.
TEST_F(UIFrameworkTest, TheFirstPartOfANameWinsAndOnlyMenuPartsStayShown)
{
    InGameUIManager* menu = Plain(*this, Element("Title"), UIType::MenuUIType);
    InGameUIManager* first = Plain(*this, Element("Panel"), UIType::WindowUIType);
    InGameUIManager* second = Plain(*this, Element("Panel"), UIType::WindowUIType);
    InGameUIManager* otherGroup = Plain(*this, Element("Panel"), UIType::StageUIType);
    EXPECT_EQ(ui->OnFindUIObject(UIType::WindowUIType, "Panel"), nullptr); // nothing before the first frame
    scene.StepFrame();

    EXPECT_EQ(ui->OnFindUIObject(UIType::WindowUIType, "Panel"), first);
    EXPECT_EQ(ui->OnFindUIObject(UIType::StageUIType, "Panel"), otherGroup);
    EXPECT_EQ(ui->OnFindUIObject(UIType::MenuUIType, "Title"), menu);
    EXPECT_EQ(ui->OnFindUIObject(UIType::MenuUIType, "Panel"), nullptr);
    EXPECT_EQ(ui->OnFindUIObject(UIType::BallUIType, "Title"), nullptr); // a group nobody registered in
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(first->IsShown());
    EXPECT_FALSE(second->IsShown()); // refused, and still hidden
    EXPECT_FALSE(otherGroup->IsShown());
}

TEST_F(UIFrameworkTest, PartsSwitchedOffInTheSceneAreSwitchedOnToRegister)
{
    Node* dormant = Element("BallCount");
    // A part on a switched-off node would not register by itself, so this one depends on a
    // registry that lists its node.
    dormant->SetActive(false);
    dormant->AddComponent<BallCountUI>();
    Node* holder = scene.CreateNode("Registry2");
    holder->SetActive(false);
    // A second registry leaves the first in charge, but still wakes its parts.
    auto* second = holder->AddComponent<UIFindManager>();
    // The list is filled while the holder is off, so it is in place when the registry wakes.
    // Switching the holder on then activates the listed nodes at once, before a frame has run.
    second->m_UIManagers = {dormant};
    holder->SetActive(true);
    EXPECT_EQ(UIFindManager::instance, ui);
    EXPECT_TRUE(dormant->ActiveSelf());
    scene.StepFrame();
    EXPECT_NE(ui->OnFindUIObject(UIType::InGameWindowUIType, "BallCount"), nullptr);
    // Being switched on was just for registering: the part is not in the menu group, so it ends
    // the frame hidden but can be found.
    EXPECT_FALSE(dormant->ActiveSelf());
}

// Position 0 in the list serves 16:9 screens and position 1 the band just above 2.0. For example
// 2960 / 1440 = 2.0556 moves the node to {30, 40, 0}, while 2160 / 1080 = 2.0 sits on the bound
// and 2340 / 1080 = 2.1667 lies outside it, so both keep the authored position.
TEST_F(UIFrameworkTest, AspectPlacementUsesStrictBoundsAndRunsAfterRegistration)
{
    struct Case
    {
        Vector2 screen;
        Vector3 expected;
    };
    const Vector3 authored{7, 7, 0};
    const Case cases[] = {
        {{2560, 1440}, {10, 20, 0}},                              // 1.7778
        {{1920, 1080}, {10, 20, 0}}, {{2960, 1440}, {30, 40, 0}}, // 2.0556
        {{2160, 1080}, authored},                                 // exactly 2.0
        {{2340, 1080}, authored},                                 // 2.1667
        {{2048, 1536}, authored},                                 // 4:3
    };
    for (const Case& c : cases)
    {
        // The screen size must be set before the frame that places the part. Each round also adds
        // another "Corner" to the same group, so the later ones carry a name already taken and
        // still have to be placed.
        StaticData::Screen = c.screen;
        Node* n = Element("Corner");
        n->SetLocalPosition(authored);
        auto* part = Plain(*this, n, UIType::MenuUIType);
        part->m_vResolutionPos = {{10, 20, 0}, {30, 40, 0}};
        scene.StepFrame();
        EXPECT_EQ(n->LocalPosition(), c.expected) << c.screen.x << " x " << c.screen.y;
    }

    // The second rule: HD only, and only on screens exactly 1440, 1080 or 720 high.
    Node* n = Element("Other");
    auto* part = Plain(*this, n, UIType::MenuUIType);
    part->m_vResolutionPos = {{5, 6, 0}};
    // The screen still has the last case's 2048 x 1536, which matches neither band, so this frame
    // leaves the node at the origin. The two checks for {0, 0, 0} below rely on that.
    scene.StepFrame();
    StaticData::Screen = {1000, 1000};
    // The ratio type is right but a height of 1000 is not accepted. The next call has an accepted
    // height, 720, with the wrong type. The third has both and moves the node, although 1000 / 720
    // is about 1.39: this rule does not look at the aspect.
    part->OnRejustPositionbyResolution(ResolutionRatioType::HDResolution);
    EXPECT_EQ(n->LocalPosition(), (Vector3{0, 0, 0}));
    StaticData::Screen = {1000, 720};
    part->OnRejustPositionbyResolution(ResolutionRatioType::Note8Resolution);
    EXPECT_EQ(n->LocalPosition(), (Vector3{0, 0, 0}));
    part->OnRejustPositionbyResolution(ResolutionRatioType::HDResolution);
    EXPECT_EQ(n->LocalPosition(), (Vector3{5, 6, 0}));
}

// The registry remembers one window in m_ActiveWindow. Showing a different window hides the
// remembered one and takes its place, and this happens inside SetActive, without waiting for a
// frame.
TEST_F(UIFrameworkTest, ShowingAWindowHidesTheOneBeforeButShowingItAgainHidesNothing)
{
    Node* a = Element("A");
    Node* b = Element("B");
    a->AddComponent<TestWindow>();
    b->AddComponent<TestWindow>();
    scene.StepFrame(); // both hidden by the registry
    a->SetActive(true);
    EXPECT_EQ(ui->m_ActiveWindow, a);
    b->SetActive(true);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(ui->m_ActiveWindow, b);

    // The recorded window shown again (or asked for again) hides nothing, not even itself.
    ui->OnActiveWindow(b);
    EXPECT_TRUE(b->ActiveSelf());
    b->SetActive(false); // hidden by other means: still the record
    b->SetActive(true);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(a->ActiveSelf());
    // The record is still b, so a counts as a different window and b is hidden.
    a->SetActive(true);
    EXPECT_FALSE(b->ActiveSelf());
}

// These windows keep a list of their own, apart from m_ActiveWindow. Each enters it as its
// component is added, which is why the count is already four before a frame has run.
TEST_F(UIFrameworkTest, ExclusiveWindowsOnlyRecordThemselvesAtStartThenHideTheOthers)
{
    Node* success = Element("SuccessWindow");
    success->AddComponent<SuccessWindowUI>();
    Node* fail = Element("FailWindow");
    fail->AddComponent<FailWindowUI>();
    Node* pause = Element("PauseWindow");
    pause->AddComponent<PauseWindowUI>();
    Node* cont = Element("ContinueWindow");
    cont->AddComponent<ContinueWindowUI>();
    // Created shown: each recorded itself and hid nobody.
    EXPECT_EQ(exclusive->m_UIObjectList.size(), 4u);
    EXPECT_TRUE(success->ActiveSelf() && fail->ActiveSelf() && pause->ActiveSelf() && cont->ActiveSelf());
    // This frame registers the four windows and hides them, as they are not menu parts. The
    // SetActive calls below are then real openings, which hide whichever other window is showing.
    scene.StepFrame();
    for (const char* name : {"SuccessWindow", "FailWindow", "PauseWindow", "ContinueWindow"})
    {
        ASSERT_NE(ui->OnFindUIObject(UIType::InGameWindowUIType, name), nullptr) << name;
    }

    cont->SetActive(true);
    fail->SetActive(true);
    EXPECT_FALSE(cont->ActiveSelf());
    EXPECT_TRUE(fail->ActiveSelf());
    auto* window =
        dynamic_cast<SuccessWindowUI*>(ui->OnFindUIObject(UIType::InGameWindowUIType, "SuccessWindow"));
    window->OnSucceessWindowOpen();
    EXPECT_TRUE(success->ActiveSelf());
    EXPECT_FALSE(fail->ActiveSelf());
    // Three openings later the list still has four entries: reopening a window does not record it
    // twice.
    EXPECT_EQ(exclusive->m_UIObjectList.size(), 4u);
}

// The gate keeps its answer between changes: each step asks it again at once, within the frame,
// and it must follow the change already.
TEST_F(UIFrameworkTest, TouchIsRefusedWhileAnyBlockingWindowShows)
{
    Node* a = Element("A");
    Node* b = Element("B");
    Node* holder = Element("Holder");
    Node* nested = scene.CreateNode("Nested", holder);
    // The empty entry in the middle is skipped and does not stop the search, so b behind it still
    // blocks.
    ui->SetTouchInputStopUI({a, nullptr, b});
    EXPECT_FALSE(ui->OnPlayerIsEnalbeTouchInput());
    a->SetActive(false);
    EXPECT_FALSE(ui->OnPlayerIsEnalbeTouchInput()); // the last one still shows
    b->SetActive(false);
    EXPECT_TRUE(ui->OnPlayerIsEnalbeTouchInput());
    b->SetActive(true); // opened in the same frame
    EXPECT_FALSE(ui->OnPlayerIsEnalbeTouchInput());
    scene.Destroy(b); // a destroyed window stops nothing, from the moment it is destroyed
    EXPECT_TRUE(ui->OnPlayerIsEnalbeTouchInput());
    scene.StepFrame();
    EXPECT_TRUE(ui->OnPlayerIsEnalbeTouchInput());

    // A window's own flag counts, not whether its parent shows.
    holder->SetActive(false);
    // The new list replaces the old one. Since a is off here, the answer rests on nested alone,
    // whose own flag is still on beneath a hidden parent.
    ui->SetTouchInputStopUI({a, nested});
    EXPECT_FALSE(ui->OnPlayerIsEnalbeTouchInput());
    nested->SetActive(false);
    EXPECT_TRUE(ui->OnPlayerIsEnalbeTouchInput());
    holder->SetActive(true);
    EXPECT_TRUE(ui->OnPlayerIsEnalbeTouchInput());
    a->SetActive(true);
    EXPECT_FALSE(ui->OnPlayerIsEnalbeTouchInput());
    // An empty list blocks nothing, even though a is still showing.
    ui->SetTouchInputStopUI({});
    EXPECT_TRUE(ui->OnPlayerIsEnalbeTouchInput());
}

// The switch finds the stage elements and the gold by name, and must pass over names that are not
// registered. The tutorial is a plain node handed over directly, so the first frame does not hide
// it as it hides the registered parts.
TEST_F(UIFrameworkTest, TheInGameSwitchTradesTheStageElementsForTheGoldAndClosesTheTutorial)
{
    Node* count = Element("BallCount");
    count->AddComponent<BallCountUI>();
    Node* pause = Element("PauseButton");
    pause->AddComponent<UIButton>();
    pause->AddComponent<PauseUI>();
    Node* gold = Element("PlayerJewelry");
    gold->AddComponent<PlayerResourceTextUI>();
    Node* tutorial = Element("Tutorial");
    ui->TutorialObject = tutorial;
    scene.StepFrame(); // "ItemInventory" and "ThemaStageText" are not in this scene

    ui->OnInGameUIAtive(true);
    EXPECT_TRUE(count->ActiveSelf());
    EXPECT_TRUE(pause->ActiveSelf());
    EXPECT_FALSE(gold->ActiveSelf());
    EXPECT_TRUE(tutorial->ActiveSelf());
    ui->OnInGameUIAtive(false);
    EXPECT_FALSE(count->ActiveSelf());
    EXPECT_FALSE(pause->ActiveSelf());
    EXPECT_TRUE(gold->ActiveSelf());
    EXPECT_FALSE(tutorial->ActiveSelf());
    ui->OnInGameUIAtive(true);
    EXPECT_FALSE(tutorial->ActiveSelf()); // the switch never shows it
}

TEST_F(UIFrameworkTest, ButtonsClickFirstAndTheClickIsUnderTheSoundSwitch)
{
    Node* soundNode = scene.CreateNode("Sound");
    auto* sound = soundNode->AddComponent<SoundManager>();
    auto* click = soundNode->AddComponent<AudioSource>();
    // The click source is assigned before the first frame, after which the sound manager's list is
    // expected to hold exactly one source.
    ui->m_ButtonClickSound = click;
    Node* pauseWindow = Element("PauseWindow");
    pauseWindow->AddComponent<PauseWindowUI>();
    Node* pause = Element("PauseButton");
    auto* button = pause->AddComponent<UIButton>();
    pause->AddComponent<PauseUI>();
    scene.StepFrame();
    EXPECT_EQ(sound->m_SoundList.size(), 1u);

    // The first frame hid the pause button, so the switch shows it again before it is clicked. One
    // click must then play the sound once, stop time and open the pause window.
    ui->OnInGameUIAtive(true);
    button->Click();
    EXPECT_EQ(click->PlayCount(), 1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(pauseWindow->ActiveSelf());
}

class BannerTest : public UIFixture
{
  protected:
    void SetUp() override
    {
        // The base set-up comes first because Element needs it. Both parts and the pictures are
        // then in place before the frame that registers and hides them.
        UIFixture::SetUp();
        pauseNode = Element("PauseWindow");
        pause = pauseNode->AddComponent<PauseWindowUI>();
        bannerNode = Element("PopupWindow");
        image = bannerNode->AddComponent<UIImage>();
        banner = bannerNode->AddComponent<PopUpWindow>();
        banner->m_PopupSprite = {"Sprites/UI/BuffTrajectory", "Sprites/UI/BuffProtractor",
                                 "Sprites/UI/BuffMultipleMissiles", "Sprites/UI/BuffHomingMissile"};
        scene.StepFrame();
        endNode = scene.CreateNode("Item");
        ends = endNode->AddComponent<Counter>();
    }

    // A target for the banner's end event that counts how often it is run.
    class Counter : public Behaviour
    {
      public:
        int count = 0;
        void OnEnd() { ++count; }
    };

    Node* pauseNode = nullptr;
    PauseWindowUI* pause = nullptr;
    Node* bannerNode = nullptr;
    UIImage* image = nullptr;
    PopUpWindow* banner = nullptr;
    Node* endNode = nullptr;
    Counter* ends = nullptr;
};

TEST_F(BannerTest, ItShowsTheItemsPictureAndRunsItsEndOnceWhenTheAnimationEnds)
{
    ASSERT_EQ(ui->OnFindUIObject(UIType::InGameWindowUIType, "PopupWindow"), banner);
    EXPECT_FALSE(bannerNode->ActiveSelf());
    banner->EndAni().Add(ends, &Counter::OnEnd);
    // The number is a zero-based index into m_PopupSprite, so 3 picks the fourth picture,
    // BuffHomingMissile.
    banner->OnPlayAni(3);
    EXPECT_TRUE(bannerNode->ActiveSelf());
    EXPECT_EQ(image->Sprite(), "Sprites/UI/BuffHomingMissile");
    EXPECT_EQ(player.calls, std::vector<std::string>{"restart"});

    // The test calls this itself in place of a finished animation. It hides the banner and runs
    // the end targets; the hidden state is what makes a second call do nothing.
    banner->OnEndAni();
    EXPECT_FALSE(bannerNode->ActiveSelf());
    EXPECT_EQ(ends->count, 1);
    banner->OnEndAni(); // already hidden: no second run
    EXPECT_EQ(ends->count, 1);
}

TEST_F(BannerTest, QuittingFromThePauseWindowDropsTheBannerWithoutItsEnd)
{
    banner->EndAni().Add(ends, &Counter::OnEnd);
    banner->OnPlayAni(0);
    // Quitting hides the banner and removes its end targets without running them. Playing and
    // ending it again therefore leaves the count at 0, which shows they were dropped and not just
    // postponed.
    pause->GameQuit().Invoke();
    EXPECT_FALSE(bannerNode->ActiveSelf());
    EXPECT_FALSE(banner->EndAni().HasTargets());
    banner->OnPlayAni(1);
    banner->OnEndAni();
    EXPECT_EQ(ends->count, 0);
    // The banner has played twice by now; a hook added on each play would give 2 here.
    EXPECT_EQ(pause->GameQuit().Count(), 1u); // hooked once, however often it plays
}
} // namespace
