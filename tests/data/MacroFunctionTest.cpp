// The helpers' arithmetic on the cases aiming, curves and the canvas depend on.

#include "data/MacroFunction.h"

#include "data/StaticData.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// StaticData::Screen is shared by the whole process and the cases overwrite it. The fixture copies
// it when constructed, before the test body runs, and TearDown puts it back even after a failed
// check.
class MacroFunctionTest : public ::testing::Test
{
  protected:
    void TearDown() override { StaticData::Screen = m_savedScreen; }

  private:
    Vector2 m_savedScreen = StaticData::Screen;
};
} // namespace

TEST_F(MacroFunctionTest, HelpersOnTheirEdgeCases)
{
    const Vector2 a{1.0f, 2.0f};
    const Vector2 b{5.0f, -2.0f};
    const Vector2 c{9.0f, 6.0f};
    const Vector2 hd{2560.0f, 1440.0f};
    const Vector2 wide{2960.0f, 1440.0f};

    // Each call is stored as a lambda so that it runs only after its own screen size is set;
    // called while the table is built, it would see the old size. Helpers that return a single
    // number put it in x and leave y at 0.
    const struct
    {
        const char* what;
        Vector2 screen;
        std::function<Vector2()> actual;
        Vector2 expected;
    } cases[] = {
        {"Lerp at t=0.25", hd, [&] { return MacroFunction::Lerp(a, b, 0.25f); }, {2.0f, 1.0f}},
        {"Lerp is not clamped", hd, [&] { return MacroFunction::Lerp(a, b, 2.0f); }, {9.0f, -6.0f}},
        {"Lerp below 0", hd, [&] { return MacroFunction::Lerp(a, b, -1.0f); }, {-3.0f, 6.0f}},
        {"curve starts at a", hd, [&] { return MacroFunction::QuadraticCurve(a, b, c, 0.0f); }, a},
        {"curve ends at c", hd, [&] { return MacroFunction::QuadraticCurve(a, b, c, 1.0f); }, c},
        // (a + 2b + c) / 4: bends towards b without touching it.
        {"curve midpoint", hd, [&] { return MacroFunction::QuadraticCurve(a, b, c, 0.5f); }, {5.0f, 1.0f}},
        {"angle up",
         hd,
         [] {
             return Vector2{MacroFunction::GetAngle({0, 0}, {0, 1}), 0};
         },
         {90.0f, 0}},
        {"angle left",
         hd,
         [] {
             return Vector2{MacroFunction::GetAngle({0, 0}, {-1, 0}), 0};
         },
         {180.0f, 0}},
        {"angle down",
         hd,
         [] {
             // Straight down is -90 rather than 270, while left is 180.
             return Vector2{MacroFunction::GetAngle({0, 0}, {0, -1}), 0};
         },
         {-90.0f, 0}},
        {"angle from an offset start",
         hd,
         [] {
             // Only the difference counts: (3,4) minus (2,3) is (1,1), which is 45 degrees.
             return Vector2{MacroFunction::GetAngle({2, 3}, {3, 4}), 0};
         },
         {45.0f, 0}},
        {"rotate 90 drops z",
         hd,
         [] {
             return MacroFunction::OnCalculationVecRot(90.0f, {1.0f, 0.0f, 5.0f});
         },
         {0.0f, 1.0f}},
        {"rotate -90",
         hd,
         [] {
             // Turning by -90 maps (x, y) to (y, -x), so (1, 2) becomes (2, -1).
             return MacroFunction::OnCalculationVecRot(-90.0f, {1.0f, 2.0f, 0.0f});
         },
         {2.0f, -1.0f}},
        {"half-height of 1440 px",
         hd,
         [] {
             // Half of 1440 px is 720 px, and at 100 px to a unit that is 7.2.
             return Vector2{MacroFunction::OnRealPixelSize(1440.0f), 0};
         },
         {7.2f, 0}},
        {"screen half-size",
         wide,
         []
         {
             // The width gives 2960 / 2 / 100 = 14.8 and the height 1440 / 2 / 100 = 7.2.
             return Vector2{MacroFunction::OnRealScreenPixelSizeWidth(),
                            MacroFunction::OnRealScreenPixelSizeHeight()};
         },
         {14.8f, 7.2f}},
        {"world origin at canvas centre",
         hd,
         [] {
             return MacroFunction::WorldPositionToCanvasPos({0, 0});
         },
         {1280.0f, 720.0f}},
        {"one unit is 100 px",
         hd,
         [] {
             // The centre (1280, 720) plus 100 px on each axis.
             return MacroFunction::WorldPositionToCanvasPos({1, 1});
         },
         {1380.0f, 820.0f}},
        {"canvas follows the screen",
         wide,
         [] {
             // The wide screen has its centre at x = 1480, and one unit left is 1380. With the
             // other screen size it would be 1180, so this case fails if the width is cached.
             return MacroFunction::WorldPositionToCanvasPos({-1, 1});
         },
         {1380.0f, 820.0f}},
    };
    for (const auto& t : cases)
    {
        StaticData::Screen = t.screen;
        const Vector2 got = t.actual();
        // A small tolerance is needed because the angles and rotations are rounded in float.
        EXPECT_NEAR(got.x, t.expected.x, 1e-4f) << t.what;
        EXPECT_NEAR(got.y, t.expected.y, 1e-4f) << t.what;
    }
}
