// The in-game display: the power bar's pictures and fill, the read-out formats, the ball counter,
// the pause button, the continue window's buttons and the launcher elements' world placement.

#include "UIFixture.h"
#include "engine/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "ui/AimReadoutUI.h"
#include "ui/AngleArrowUI.h"
#include "ui/BallCountUI.h"
#include "ui/BallTextUI.h"
#include "ui/CanvasPlacement.h"
#include "ui/ContinueWindowUI.h"
#include "ui/FailWindowUI.h"
#include "ui/PauseUI.h"
#include "ui/PauseWindowUI.h"
#include "ui/PowerArrowUI.h"
#include "ui/TouchBallStrenth.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace
{
using InGameDisplayTest = UIFixture;

// The picture follows the clamped fill: the first entry of m_ForceImg stands for anything below 1,
// the second for exactly 1. So 0.999 still shows the normal bar, and 3.0 counts as full because it
// is clamped before the choice is made.
TEST_F(InGameDisplayTest, ThePowerBarTurnsFullOnlyAtAFillOfOneAndEmptiesWhenRead)
{
    Node* n = Element("PowerArrow");
    auto* image = n->AddComponent<UIImage>();
    image->m_bFilled = true;
    auto* bar = n->AddComponent<PowerArrowUI>();
    bar->m_ForceImg = {"Sprites/UI/PowerBar", "Sprites/UI/PowerBarFull"};
    scene.StepFrame();
    ASSERT_EQ(ui->OnFindUIObject(UIType::BallUIType, "PowerArrow"), bar);
    // Switched on by hand, so that the SetActive(false) at the end is a real change from shown to
    // hidden and triggers the reset.
    n->SetActive(true);

    bar->SetfBarStrenght(0.999f);
    EXPECT_EQ(image->Sprite(), "Sprites/UI/PowerBar");
    bar->SetfBarStrenght(1.0f);
    EXPECT_EQ(image->Sprite(), "Sprites/UI/PowerBarFull");
    // Coming down from full must bring the normal picture back; a bar that only ever switched
    // upwards would fail here.
    bar->SetfBarStrenght(0.25f);
    EXPECT_EQ(image->Sprite(), "Sprites/UI/PowerBar");
    bar->SetfBarStrenght(3.0f); // clamped to 1, so full
    EXPECT_FLOAT_EQ(bar->fBarStrenght(), 1.0f);
    EXPECT_EQ(image->Sprite(), "Sprites/UI/PowerBarFull");

    bar->SetfBarStrenght(0.6f);
    // Reading the strength also uses it up: the first call returns 0.6 and empties the bar, the
    // second returns 0, and the image's fill drops with it. A caller that needs the value twice
    // has to keep it.
    EXPECT_FLOAT_EQ(bar->OnEndPowerStrength(), 0.6f);
    EXPECT_FLOAT_EQ(bar->OnEndPowerStrength(), 0.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);

    // Hidden: empty and back to the normal picture.
    bar->SetfBarStrenght(1.0f);
    n->SetActive(false);
    EXPECT_FLOAT_EQ(bar->fBarStrenght(), 0.0f);
    EXPECT_EQ(image->Sprite(), "Sprites/UI/PowerBar");
}

// Both formats are static, so no scene is needed. The force drops its fraction instead of
// rounding: 0.567 is 56.7 percent and reads 56, and 0.999 reads 99, so the label reaches 100 only
// at full power.
TEST(BallTextFormats, ForceIsATruncatedPercentAndAnglesShowOneDecimalUnlessWhole)
{
    struct Case
    {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{0.567f, "56"}, Case{0.0f, "0"}, Case{1.0f, "100"}, Case{0.999f, "99"}})
    {
        EXPECT_EQ(BallTextUI::ForceText(c.value), c.text) << c.value;
    }
    // Angles are rounded to one decimal with ties going away from zero: 37.25 is exact in binary
    // and gives 37.3, where rounding a tie to the even digit would give 37.2. The decimal is left
    // out only when the value itself is whole, so 45 reads "45" while 12.04 keeps its "12.0".
    // Thousands get a comma.
    for (const Case& c :
         {Case{45.0f, "45"}, Case{37.26f, "37.3"}, Case{0.0f, "0"}, Case{90.0f, "90"}, Case{37.25f, "37.3"},
          Case{12.04f, "12.0"}, Case{0.5f, "0.5"}, Case{1234.56f, "1,234.6"}, Case{-3.75f, "-3.8"}})
    {
        EXPECT_EQ(BallTextUI::AngleText(c.value), c.text) << c.value;
    }
}

TEST_F(InGameDisplayTest, TheReadOutWritesBothLabels)
{
    Node* n = Element("BallText");
    auto* text = n->AddComponent<BallTextUI>();
    text->m_ForceText = Element("Force", n)->AddComponent<UIText>();
    text->m_AngleText = Element("Angle", n)->AddComponent<UIText>();
    scene.StepFrame();
    // Called through the base pointer, as a caller that knows only lBallTextUI would, while the
    // labels are checked on the concrete object.
    lBallTextUI* readOut = text;
    readOut->OnRenewText(0.567f, 37.26f);
    EXPECT_EQ(text->m_ForceText->Text(), "56");
    EXPECT_EQ(text->m_AngleText->Text(), "37.3");
    EXPECT_EQ(ui->OnFindUIObject(UIType::BallUIType, "BallText"), text);
}

// The aim read-out writes its text only when a shown number changes; the text always follows the
// numbers, also after something else wrote over it or it was handed another text.
TEST_F(InGameDisplayTest, TheAimReadOutFollowsTheNumbersItShows)
{
    Node* n = Element("AimReadout");
    auto* readout = n->AddComponent<AimReadoutUI>();
    readout->m_Text = Element("Text", n)->AddComponent<UIText>();
    scene.StepFrame();
    // A second label that has never been written. The last step swaps it in, so the read-out has
    // to fill it although neither number has changed.
    UIText* other = Element("Other", n)->AddComponent<UIText>();
    struct Step
    {
        float angle;
        float power;
        const char* text;
        std::function<void()> before;
    };
    // The steps run in order on one read-out and each builds on the text the last one left. 45.04
    // still shows as 45.0, so nothing new is due, yet the "?" written over it must be replaced. A
    // negative power leaves the power part out; -0.0 is not below zero and shows "0 %". Power is
    // rounded here, 0.624 to 62 and 0.626 to 63, unlike the truncated force label.
    const Step steps[] = {
        {0.0f, 0.0f, "0.0° · 0 %", {}}, // an empty text first: the first renewal writes
        {45.0f, -1.0f, "45.0°", {}},
        {45.04f, -1.0f, "45.0°", {}},
        {45.04f, -1.0f, "45.0°", [&] { readout->m_Text->SetText("?"); }},
        {45.06f, -1.0f, "45.1°", {}},
        {45.06f, 0.624f, "45.1° · 62 %", {}},
        {45.06f, 0.626f, "45.1° · 63 %", {}},
        {45.06f, -0.0f, "45.1° · 0 %", {}},
        {45.06f, -1.0f, "45.1°", {}},
        {45.06f, -1.0f, "45.1°", [&] { std::swap(readout->m_Text, other); }},
    };
    for (const Step& st : steps)
    {
        if (st.before)
        {
            // Disturbs the label between two renewals, so the next call meets a text that it did
            // not write itself.
            st.before();
        }
        readout->OnRenewReadout(st.angle, st.power);
        EXPECT_EQ(readout->m_Text->Text(), st.text) << st.angle << " " << st.power;
        // Ties the two routes together: the label that is updated only on a change must equal the
        // text built from scratch for the same numbers.
        EXPECT_EQ(AimReadoutUI::ReadoutText(st.angle, st.power), st.text);
    }
}

// The read-out's numbers read as printf's "%.1f" and "%ld" would write them, for every angle the
// aim can take and for the odd ones it cannot (a sign on zero, no number, huge ones).
TEST(AimReadoutText, ReadsAsPrintfWouldWriteIt)
{
    struct Case
    {
        float angle;
        float power;
        const char* text;
    };
    // The rounding works on the float's real value. 0.05f lies just above 0.05 and becomes 0.1,
    // while 89.95f lies just below 89.95 and becomes 89.9. -0.04 rounds to a negative zero and
    // keeps its sign, and infinity and NaN are written as words instead of failing.
    const Case cases[] = {
        {0.05f, -1.0f, "0.1°"},
        {89.95f, -1.0f, "89.9°"},
        {90.0f, 1.0f, "90.0° · 100 %"},
        {9.96f, 0.01f, "10.0° · 1 %"},
        {-0.04f, -1.0f, "-0.0°"},
        {-12.34f, 0.5f, "-12.3° · 50 %"},
        {123456.7f, -1.0f, "123456.7°"},
        {1e10f, -1.0f, "10000000000.0°"},
        {std::numeric_limits<float>::infinity(), -1.0f, "inf°"},
        {std::numeric_limits<float>::quiet_NaN(), 0.2f, "nan° · 20 %"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(AimReadoutUI::ReadoutText(c.angle, c.power), c.text) << c.angle << " " << c.power;
    }
    char want[64];
    // Sweeps 0 to 90 degrees in hundredths, so that every rounding edge between two tenths is
    // crossed.
    for (int i = 0; i <= 9000; ++i)
    {
        const float angle = static_cast<float>(i) * 0.01f;
        // The value is rounded to a tenth before it is printed, because "%.1f" alone sends an
        // exact tie to the even digit: 0.25 would print as 0.2, whereas std::round makes it 0.3.
        std::snprintf(want, sizeof want, "%.1f°", std::round(static_cast<double>(angle) * 10.0) / 10.0);
        // ASSERT rather than EXPECT, so a wrong format stops at the first angle instead of
        // reporting thousands of them.
        ASSERT_EQ(AimReadoutUI::ReadoutText(angle, -1.0f), want) << angle;
    }
}

// The sprite name is "BallCount/" followed by the number, and it is set whether or not such a
// picture exists. What tells the two cases apart is the log line, which must be absent after 2 and
// present after 40.
TEST_F(InGameDisplayTest, TheCounterShowsTheNumberPictureAndSaysWhenOneIsMissing)
{
    Node* n = Element("BallCount");
    auto* counter = n->AddComponent<BallCountUI>();
    counter->m_BallNumberImg = Element("Number", n)->AddComponent<UIImage>();
    scene.StepFrame();
    counter->OnRenewBallCount(3 - 1); // three balls in the list, one of them in the launcher
    EXPECT_EQ(counter->m_BallNumberImg->Sprite(), "BallCount/2");
    EXPECT_FALSE(Debug::HasLineContaining("BallCountUI"));
    counter->OnRenewBallCount(40);
    EXPECT_EQ(counter->m_BallNumberImg->Sprite(), "BallCount/40");
    EXPECT_TRUE(Debug::HasLine("BallCountUI: no picture BallCount/40"));
}

// Builds a pause window with a single button and a separate pause button, both before the first
// frame is stepped, so that each can be found by the time a test presses anything. The tests read
// the shared player double, which records the calls made to it, and the global time scale.
class PauseButtonTest : public UIFixture
{
  protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        windowNode = Element("PauseWindow");
        Node* cont = Element("Continue", windowNode);
        continueButton = cont->AddComponent<UIButton>();
        window = windowNode->AddComponent<PauseWindowUI>();
        window->m_PauseWindowButton = {continueButton};
        buttonNode = Element("PauseButton");
        buttonNode->AddComponent<UIImage>(); // what the pointer hits
        button = buttonNode->AddComponent<UIButton>();
        pause = buttonNode->AddComponent<PauseUI>();
        scene.StepFrame();
        ui->OnInGameUIAtive(true);
    }

    Node* windowNode = nullptr;
    UIButton* continueButton = nullptr;
    PauseWindowUI* window = nullptr;
    Node* buttonNode = nullptr;
    UIButton* button = nullptr;
    PauseUI* pause = nullptr;
};

// Entering stops the launch input; releasing and leaving each restart it, so a full pass over the
// button restarts it twice. The order in player.calls matters: a stop arriving after the last
// restart would leave the launcher held.
TEST_F(PauseButtonTest, ThePointerOverTheButtonHoldsTheLaunchInput)
{
    pause->OnPointerEnter({});
    pause->OnPointerUp({});
    pause->OnPointerExit({});
    EXPECT_EQ(player.calls, (std::vector<std::string>{"stop", "restart", "restart"}));
    EXPECT_TRUE(Debug::HasLine("PauseButtonNo longer being clicked"));

    // Through the event system: a tap on the button (the canvas centre) enters, presses, releases.
    player.calls.clear();
    const Vector2 centre{640, 360};
    // Both touch phases are queued before any frame runs, so the whole tap has to be worked off in
    // the two frames below. Only the first recorded call is checked, since the stop must come
    // ahead of whatever follows.
    Input::QueueTouch(0, TouchPhase::Began, centre);
    Input::QueueTouch(0, TouchPhase::Ended, centre);
    scene.StepFrames(2);
    ASSERT_FALSE(player.calls.empty());
    EXPECT_EQ(player.calls.front(), "stop");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f); // the click paused
}

TEST_F(PauseButtonTest, TimeStandsStillUntilThePauseWindowGoes)
{
    button->Click();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(windowNode->ActiveSelf());
    // Frames keep being stepped while the time scale is 0; this shows that nothing in the
    // per-frame work sets time running again.
    scene.StepFrames(5);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    continueButton->Click();
    EXPECT_FALSE(windowNode->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

    // Hidden by another exclusive window: time runs again as well.
    pause->OnTimePause();
    Node* fail = Element("FailWindow");
    fail->AddComponent<FailWindowUI>(); // shown for the first time: recorded, hides nothing
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    // Hiding the fail window and showing it again gives the second showing, the one that closes
    // other exclusive windows. Time must then restart because the pause window went away, not
    // because its button was pressed.
    fail->SetActive(false);
    fail->SetActive(true);
    EXPECT_FALSE(windowNode->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(InGameDisplayTest, TheContinueWindowPaysOneGoldOrFallsThroughToTheFailWindow)
{
    Node* failNode = Element("FailWindow");
    failNode->AddComponent<FailWindowUI>();
    Node* n = Element("ContinueWindow");
    auto* yes = Element("continue", n)->AddComponent<UIButton>();
    auto* no = Element("decline", n)->AddComponent<UIButton>();
    // The order of this list carries the meaning: the first button pays and continues, the second
    // declines.
    n->AddComponent<ContinueWindowUI>()->m_ContinueWindowUI = {yes, no};
    scene.StepFrame();

    n->SetActive(true);
    no->Click();
    EXPECT_FALSE(n->ActiveSelf());
    EXPECT_TRUE(failNode->ActiveSelf());

    // Showing the continue window again also hides the fail window left over from the step before,
    // so finding it active below proves that it was opened anew.
    n->SetActive(true);
    player.gold = 0;
    yes->Click(); // no gold: nothing charged, on to the fail window
    EXPECT_EQ(player.gold, 0);
    EXPECT_FALSE(n->ActiveSelf());
    EXPECT_TRUE(failNode->ActiveSelf());

    n->SetActive(true);
    // With 5 gold exactly one is taken, leaving 4, and the fail window stays closed, unlike the
    // two ways out above.
    player.gold = 5;
    yes->Click();
    EXPECT_EQ(player.gold, 4);
    EXPECT_FALSE(n->ActiveSelf());
    EXPECT_FALSE(failNode->ActiveSelf()); // hidden when the continue window showed
    EXPECT_TRUE(Debug::HasLine("ContinueWindowUI: no stage loader to continue the stage"));
}

// Rebuilds the launcher's layout by hand: an angle arrow with its picture and tip, a power bar and
// a touch circle under one parent that fills the canvas. The tests give world points and compare
// where the elements land on the canvas, or the other way round for the tip.
class LauncherPlacementTest : public UIFixture
{
  protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        // The camera stands away from the origin, so a placement that forgot to subtract its
        // position would miss by 300 and 100 canvas units.
        camera->GetNode()->SetPosition({3, 1, -10});
        Node* launcher = Element("Launcher");
        // Anchors from corner to corner with no extra size make the launcher exactly as large as
        // the canvas.
        launcher->GetComponent<UIRect>()->m_vAnchorMin = {0, 0};
        launcher->GetComponent<UIRect>()->m_vAnchorMax = {1, 1};
        launcher->GetComponent<UIRect>()->m_vSize = {0, 0};
        arrowNode = Element("AngleArrow", launcher, {0, 0});
        Node* picture = Element("Arrow", arrowNode, {420, 90});
        // The pivot at the middle of the left edge makes the picture turn about that end, so the
        // launcher's axis stays put while the tip swings round it.
        picture->GetComponent<UIRect>()->m_vPivot = {0, 0.5f};
        Node* tip = Element("Tip", picture, {10, 10});
        // Anchored at the arrow's left end, the barrel's axis.
        tip->GetComponent<UIRect>()->m_vAnchorMin = tip->GetComponent<UIRect>()->m_vAnchorMax = {0, 0.5f};
        tip->SetLocalPosition({412, 0, 0});
        arrow = arrowNode->AddComponent<AngleArrowUI>();
        arrow->m_ArrowTransform = picture;
        barNode = Element("PowerArrow", launcher, {360, 60});
        barNode->GetComponent<UIRect>()->m_vPivot = {0, 0.5f};
        bar = barNode->AddComponent<PowerArrowUI>();
        Node* touchNode = Element("TouchCenter", launcher, {60, 60});
        touch = touchNode->AddComponent<TouchBallStrenth>();
        touch->m_CirclePower = Element("Circle", touchNode, {300, 300});
        scene.StepFrame();
    }

    // Where a world point is on the 2560 x 1440 canvas: 100 canvas units per world unit here.
    static Vector2 Expected(Vector2 world, Vector2 cameraAt)
    {
        // For example, the world point (-6, -3) seen from a camera at (3, 1) gives 1280 - 900 =
        // 380 and 720 - 400 = 320.
        return {1280.0f + (world.x - cameraAt.x) * 100.0f, 720.0f + (world.y - cameraAt.y) * 100.0f};
    }

    static void ExpectNear(Vector2 a, Vector2 b)
    {
        // The tolerance is used for canvas points and for world points alike; in world units, 0.01
        // is one whole canvas unit.
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
    }

    Node* arrowNode = nullptr;
    AngleArrowUI* arrow = nullptr;
    Node* barNode = nullptr;
    PowerArrowUI* bar = nullptr;
    TouchBallStrenth* touch = nullptr;
};

TEST_F(LauncherPlacementTest, ElementsStayOnTheirWorldPointAsTheCameraMoves)
{
    arrowNode->SetActive(true);
    EXPECT_TRUE(arrow->ArrowTransform()->ActiveSelf()); // shown with the element
    // Setting the world position places the element at once, so it is checked without stepping a
    // frame. A camera move, further down, is only picked up by the next frame.
    arrow->SetWorldPosition({-6, -3});
    ExpectNear(CanvasPlacement::PivotOf(*arrow->ArrowTransform()->GetComponent<UIRect>()),
               Expected({-6, -3}, {3, 1}));

    camera->GetNode()->SetPosition({5, 2, -10});
    scene.StepFrame();
    ExpectNear(CanvasPlacement::PivotOf(*arrowNode->GetComponent<UIRect>()), Expected({-6, -3}, {5, 2}));

    touch->GetNode()->SetActive(true);
    touch->SetWorldPosition({1.5f, 0.25f});
    ExpectNear(CanvasPlacement::PivotOf(*touch->GetNode()->GetComponent<UIRect>()),
               Expected({1.5f, 0.25f}, {5, 2}));
    ExpectNear(touch->CirclePower()->GetComponent<UIRect>()->Rect().Center(),
               Expected({1.5f, 0.25f}, {5, 2}));

    arrowNode->SetActive(false);
    EXPECT_FALSE(arrow->ArrowTransform()->ActiveSelf());
}

// An element that has come to rest is not placed again until something it depends on changes: each
// change below brings it back onto its world point.
TEST_F(LauncherPlacementTest, AnElementAtRestFollowsEveryChangeOfWhatPlacesIt)
{
    arrowNode->SetActive(true);
    arrow->SetWorldPosition({-2, -1});
    touch->GetNode()->SetActive(true);
    touch->SetWorldPosition({1.5f, 0.25f});
    Node* launcher = arrowNode->Parent();
    // Where the camera is expected to be; the camera case updates it together with the node, so
    // that the later cases compare against the right view.
    Vector2 cameraAt{3, 1};
    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    // The changes are never undone, so each case starts from the layout that all the earlier ones
    // left behind.
    const Change changes[] = {
        {"camera",
         [&] {
             camera->GetNode()->SetPosition({4, 2, -10}), cameraAt = {4, 2};
         }},
        {"parent moved",
         [&] {
             launcher->SetLocalPosition({120, -40, 0});
         }},
        {"parent resized",
         [&] {
             launcher->GetComponent<UIRect>()->m_vAnchorMin = {0.25f, 0};
         }},
        {"own pivot",
         [&]
         {
             arrowNode->GetComponent<UIRect>()->m_vPivot = {0, 0};
             touch->GetNode()->GetComponent<UIRect>()->m_vPivot = {0, 0};
         }},
        {"own size",
         [&] {
             arrowNode->GetComponent<UIRect>()->m_vSize = {90, 30};
         }},
        {"moved by hand",
         [&]
         {
             arrowNode->SetLocalPosition({0, 0, 0});
             touch->GetNode()->SetLocalPosition({0, 0, 0});
         }},
        {"parent scaled",
         [&] {
             launcher->SetLocalScale({2, 2, 1});
         }},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.what);
        // Lets both elements settle first. A change made while they were still being placed every
        // frame would pass even if it went unnoticed at rest.
        scene.StepFrames(3); // at rest
        ExpectNear(CanvasPlacement::PivotOf(*arrowNode->GetComponent<UIRect>()),
                   Expected({-2, -1}, cameraAt));
        c.make();
        // One frame is all an element gets to return to its world point.
        scene.StepFrame();
        ExpectNear(CanvasPlacement::PivotOf(*arrowNode->GetComponent<UIRect>()),
                   Expected({-2, -1}, cameraAt));
        ExpectNear(CanvasPlacement::PivotOf(*touch->GetNode()->GetComponent<UIRect>()),
                   Expected({1.5f, 0.25f}, cameraAt));
    }
}

// The memo never leaves an element anywhere else than a full placement every frame would, to the
// bit: a twin beside the arrow is placed in full after each frame while the arrow follows its memo,
// through pans (a move every frame), zooms, a new screen shape and layout changes on the way up.
// The parent scale that is no power of two makes the full placement flip between two values.
TEST_F(LauncherPlacementTest, AnElementFollowingItsMemoIsWhereAFullPlacementPutsIt)
{
    Node* launcher = arrowNode->Parent();
    // Shares the arrow's parent, size and world point, so the two differ only in how they are
    // placed and their local positions can be compared directly.
    Node* twin = Element("Twin", launcher, {0, 0});
    UIRect* twinRect = twin->GetComponent<UIRect>();
    // Becomes the parent late in the list. Its off-centre anchors, uneven scale and fractional
    // offset make rounding differences show up.
    Node* other = Element("Other", nullptr, {400, 300});
    other->GetComponent<UIRect>()->m_vAnchorMin = other->GetComponent<UIRect>()->m_vAnchorMax = {0.2f, 0.7f};
    other->SetLocalPosition({-33.3f, 12.7f, 0});
    other->SetLocalScale({1.3f, 0.7f, 1});
    // Off centre, so that its size moves what it holds.
    launcher->GetComponent<UIRect>()->m_vPivot = {0.25f, 0.75f};
    Vector2 point{-2.37f, -1.13f};
    arrowNode->SetActive(true);
    arrow->SetWorldPosition(point);
    CanvasPlacement::MovePivotToWorld(*twinRect, point);
    UIRect* arrowRect = arrowNode->GetComponent<UIRect>();
    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    // The order matters, because changes add up: the pans and the zoom act on the first camera and
    // so must come before the case that switches it off. Whatever is changed on the arrow's own
    // rect or position is changed on the twin too; otherwise the two would differ for a reason
    // that has nothing to do with the memo.
    const Change changes[] = {
        {"at rest", [] {}},
        {"pan",
         [&] {
             camera->GetNode()->SetPosition(camera->GetNode()->Position() + Vector3{0.137f, -0.071f, 0});
         }},
        {"pan on",
         [&] {
             camera->GetNode()->SetPosition(camera->GetNode()->Position() + Vector3{0.141f, 0.02f, 0});
         }},
        {"zoom", [&] { camera->SetOrthographicSize(camera->OrthographicSize() * 1.07f); }},
        {"screen shape", [] { Screen::SetSize(1366, 768); }},
        {"canvas match", [&] { canvas->m_fMatchWidthOrHeight = 0.8f; }},
        {"canvas reference",
         [&] {
             canvas->m_vReferenceResolution = {1920, 1200};
         }},
        {"canvas fits inside", [&] { canvas->m_bFitInside = true; }},
        {"another camera",
         [&]
         {
             camera->GetNode()->SetActive(false);
             Node* second = scene.CreateNode("Second Camera");
             second->SetTag("MainCamera");
             second->SetPosition({-1.3f, 0.7f, -10});
             second->AddComponent<Camera>()->SetOrthographicSize(5.5f);
         }},
        {"world point",
         [&]
         {
             point = {1.91f, 0.33f};
             arrow->SetWorldPosition(point);
             CanvasPlacement::MovePivotToWorld(*twinRect, point);
         }},
        {"parent moved",
         [&] {
             launcher->SetLocalPosition({12.3f, -4.1f, 0});
         }},
        {"parent anchors",
         [&] {
             launcher->GetComponent<UIRect>()->m_vAnchorMax = {0.9f, 0.8f};
         }},
        {"parent size",
         [&] {
             launcher->GetComponent<UIRect>()->m_vSize = {-40, 25};
         }},
        {"parent pivot",
         [&] {
             launcher->GetComponent<UIRect>()->m_vPivot = {0.3f, 0.6f};
         }},
        {"own anchors",
         [&] {
             arrowRect->m_vAnchorMin = twinRect->m_vAnchorMin = {0.4f, 0.45f};
         }},
        {"own pivot",
         [&] {
             arrowRect->m_vPivot = twinRect->m_vPivot = {0.1f, 0.9f};
         }},
        {"own size",
         [&] {
             arrowRect->m_vSize = twinRect->m_vSize = {77, 13};
         }},
        {"moved by hand",
         [&]
         {
             arrowNode->SetLocalPosition({5, 6, 0});
             twin->SetLocalPosition({5, 6, 0});
         }},
        {"parent scaled",
         [&] {
             launcher->SetLocalScale({1.7f, 0.6f, 1});
         }},
        {"new parent",
         [&]
         {
             arrowNode->SetParent(other, false);
             twin->SetParent(other, false);
         }},
        {"parent's parent moved",
         [&] {
             other->SetLocalPosition({70.1f, -20.9f, 0});
         }},
        {"a canvas between", [&] { other->AddComponent<Canvas>(); }},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.what);
        c.make();
        // The frame of the change, then two with nothing new.
        for (int f = 0; f < 3; ++f)
        {
            scene.StepFrame();
            // Runs after the frame, so the twin is placed from the same camera and layout the
            // arrow has just used, and exactly once per frame.
            CanvasPlacement::MovePivotToWorld(*twinRect, point);
            // Compared exactly and not with EXPECT_NEAR, since even a difference in the last bit
            // counts as a failure here.
            EXPECT_EQ(arrowNode->LocalPosition().x, twin->LocalPosition().x) << "frame " << f;
            EXPECT_EQ(arrowNode->LocalPosition().y, twin->LocalPosition().y) << "frame " << f;
        }
    }
}

TEST_F(LauncherPlacementTest, TheTipTurnsWithTheArrowAndThePowerBarTurnsToo)
{
    arrowNode->SetActive(true);
    arrow->SetWorldPosition({-6, -3});
    // 412 canvas units from the axis are 4.12 world units at this scale.
    ExpectNear(arrow->TipWorldPosition(), {-6 + 4.12f, -3});
    // Angles run anticlockwise from the x axis: at 0 the tip is at (-1.88, -3), at 90 it stands
    // straight above the axis at (-6, 1.12).
    arrow->OnChangeAngle(90.0f);
    ExpectNear(arrow->TipWorldPosition(), {-6, -3 + 4.12f});
    arrow->OnChangeAngle(30.0f);
    // Turning the arrow turns the power bar as well, even before this test switches the bar on.
    EXPECT_FLOAT_EQ(barNode->EulerAngles().z, 30.0f);
    EXPECT_FLOAT_EQ(arrow->ArrowTransform()->EulerAngles().z, 30.0f);

    barNode->SetActive(true);
    // The bar starts where the arrow ends. At 30 degrees the tip is near (-2.43, -0.94), which
    // puts the bar's pivot at about (736.8, 526) on the canvas.
    bar->SetWorldPosition(arrow->TipWorldPosition());
    ExpectNear(CanvasPlacement::PivotOf(*barNode->GetComponent<UIRect>()),
               Expected(arrow->TipWorldPosition(), {3, 1}));
}
} // namespace
