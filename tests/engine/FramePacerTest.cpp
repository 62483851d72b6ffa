// The window's frame loop: whole game frames of 1/60 s, drawn once per display frame.

#include "engine/FramePacer.h"

#include "engine/Scene.h"
#include "engine/Time.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// Presents take no time; the test moves the clock between ticks like a display would.
class ManualClock : public IFrameClock, public IFrameHooks
{
  public:
    double now = 0.0;
    int draws = 0;
    std::vector<double> moments;
    double Now() override { return now; }
    void Wait(double seconds) override { now += seconds; }
    void Draw(Scene&) override { ++draws; }
};

TEST(FramePacerTest, RunsWholeGameFramesCarriesTheRestAndDrawsOnce)
{
    Scene scene;
    ManualClock clock;
    scene.SetHooks(&clock);
    FramePacer pacer(clock);
    pacer.SetBeforeFrame([&clock](double moment) { clock.moments.push_back(moment); });

    EXPECT_FALSE(pacer.Tick(scene)); // nothing due yet: it waits out the frame
    EXPECT_NEAR(clock.now, 1.0 / 60.0, 1e-9);
    EXPECT_TRUE(pacer.Tick(scene));
    EXPECT_EQ(pacer.Frames(), 1);

    // A 30 Hz display: two game frames a display frame, one picture, each frame stamped with its end.
    clock.moments.clear();
    clock.draws = 0;
    const double start = clock.now;
    clock.now += 1.0 / 30.0;
    EXPECT_TRUE(pacer.Tick(scene));
    EXPECT_EQ(pacer.Frames(), 3);
    EXPECT_EQ(clock.draws, 1);
    ASSERT_EQ(clock.moments.size(), 2u);
    EXPECT_NEAR(clock.moments[0], start + 1.0 / 60.0, 1e-9);
    EXPECT_NEAR(clock.moments[1], start + 2.0 / 60.0, 1e-9);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), Time::kHeadlessFrame, 1e-9);

    // 25 ms: one frame now, the 8.3 ms left over makes the next 25 ms two frames.
    clock.now += 0.025;
    pacer.Tick(scene);
    EXPECT_EQ(pacer.Frames(), 4);
    clock.now += 0.025;
    pacer.Tick(scene);
    EXPECT_EQ(pacer.Frames(), 6);

    // A hitch of a whole second plays at most a third of a second: the game slows down instead.
    clock.draws = 0;
    clock.now += 1.0;
    EXPECT_TRUE(pacer.Tick(scene));
    EXPECT_EQ(pacer.Frames(), 26);
    EXPECT_EQ(clock.draws, 1);
    scene.SetHooks(nullptr);
}
} // namespace

namespace
{
// Counts the loop's turns as well: an unlimited cap must still sleep, not spin.
class CountingClock : public ManualClock
{
  public:
    int waits = 0;
    void Wait(double seconds) override
    {
        ++waits;
        ManualClock::Wait(seconds);
    }
};

TEST(FramePacerTest, TheFrameCapHoldsAndTheGameKeepsItsPace)
{
    struct Case
    {
        int cap;
        int drawsPerSecond;
    };
    // Pictures come from game frames: above 60 the cap cannot give more than 60.
    for (const Case c : {Case{30, 30}, Case{60, 60}, Case{120, 60}, Case{144, 60}, Case{0, 60}})
    {
        Scene scene;
        CountingClock clock;
        scene.SetHooks(&clock);
        FramePacer pacer(clock);
        pacer.SetFrameCap(c.cap);
        // A display that takes 2 ms to show a picture (no vsync holding the loop back).
        for (int turn = 0; clock.now < 10.0; ++turn)
        {
            if (pacer.Tick(scene))
            {
                clock.now += 0.002;
            }
            ASSERT_LT(turn, 100000) << "cap " << c.cap << ": the loop spins";
        }
        const double expected = 10.0 * c.drawsPerSecond;
        EXPECT_NEAR(clock.draws, expected, expected * 0.03) << "cap " << c.cap;
        EXPECT_NEAR(static_cast<double>(pacer.Frames()), 600.0, 18.0) << "cap " << c.cap;
        // Between pictures the loop sleeps a few times, never thousands.
        EXPECT_LE(clock.waits, 3 * clock.draws) << "cap " << c.cap;
        scene.SetHooks(nullptr);
    }
}

TEST(FramePacerTest, AfterASleepTheGameGoesOnWithoutCatchingUp)
{
    Scene scene;
    ManualClock clock;
    scene.SetHooks(&clock);
    FramePacer pacer(clock);
    pacer.SetFrameCap(60);
    clock.now += 1.0 / 60.0;
    pacer.Tick(scene);
    const long long frames = pacer.Frames();
    // The window had no focus and slept; each wake runs one game frame at once (it reads the
    // window's events, focus coming back among them), never the time slept.
    for (int wake = 1; wake <= 3; ++wake)
    {
        clock.now += 0.25;
        pacer.Resync();
        const double before = clock.now;
        EXPECT_TRUE(pacer.Tick(scene));
        EXPECT_EQ(clock.now, before); // no wait first
        EXPECT_EQ(pacer.Frames(), frames + wake);
    }
    // Then the usual pace again.
    EXPECT_FALSE(pacer.Tick(scene));
    EXPECT_TRUE(pacer.Tick(scene));
    EXPECT_EQ(pacer.Frames(), frames + 4);
    scene.SetHooks(nullptr);
}
} // namespace
