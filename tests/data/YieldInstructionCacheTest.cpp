// The wait cache hands out one object per number of seconds, and its waits drive real routines.

#include "data/YieldInstructionCache.h"

#include "engine/Scene.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// The routines write what they saw into public fields, and the tests read those after stepping the
// scene.
class WaitCacheProbe : public Behaviour
{
    TS_BEHAVIOUR(WaitCacheProbe)
  public:
    std::vector<long long> resumedAtFrame;
    bool resumedInFixedStep = false;
    // Both frame numbers start at -1, which stands for "not reached".
    long long endOfFrameStartedAt = -1;
    long long endOfFrameResumedAt = -1;

    Routine EveryPointFour()
    {
        while (true)
        {
            // Each pass asks the cache again, so the same wait object is awaited over and over,
            // and any state left in it by the last wait would show up as a wrong frame.
            co_await YieldInstructionCache::SecondsWait(0.4f);
            resumedAtFrame.push_back(Time::FrameCount());
        }
    }

    Routine SharedWaits()
    {
        co_await YieldInstructionCache::PhysicsStepWait;
        resumedInFixedStep = Time::InFixedStep();
        co_await NextFrame{};
        endOfFrameStartedAt = Time::FrameCount();
        co_await YieldInstructionCache::EndOfFrameWait;
        endOfFrameResumedAt = Time::FrameCount();
    }
};

TS_REGISTER(WaitCacheProbe, Behaviour, [](TypeBuilder<WaitCacheProbe>&) {})
} // namespace

TEST(YieldInstructionCacheTest, OneObjectPerExactNumberOfSeconds)
{
    WaitForSeconds* first = YieldInstructionCache::SecondsWait(0.4f);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->Seconds(), 0.4f);
    EXPECT_EQ(YieldInstructionCache::SecondsWait(0.4f), first);
    EXPECT_EQ(YieldInstructionCache::SecondsWait(0.2f * 2.0f), first); // same float, however it was made

    WaitForSeconds* other = YieldInstructionCache::SecondsWait(0.41f);
    EXPECT_NE(other, first);
    EXPECT_FLOAT_EQ(other->Seconds(), 0.41f);

    // Filling the map (and so rehashing it) must not move objects already handed out.
    for (int i = 1; i <= 500; ++i)
    {
        // The keys run from 0.013 to 6.5 and none of them equals 0.4f, so the entry for 0.4f has
        // to survive 500 insertions of other keys.
        YieldInstructionCache::SecondsWait(static_cast<float>(i) * 0.013f);
    }
    EXPECT_EQ(YieldInstructionCache::SecondsWait(0.4f), first);
    EXPECT_FLOAT_EQ(first->Seconds(), 0.4f);
}

TEST(YieldInstructionCacheTest, SignedZerosCompareEqualButHashApart)
{
    const YieldInstructionCache::FloatComparer comparer;
    EXPECT_TRUE(comparer(0.0f, -0.0f));
    // Called with one argument the comparer hashes, with two it tests equality.
    EXPECT_NE(comparer(0.0f), comparer(-0.0f));
    // 0.40000004f is the next float above 0.4f, so equality has no tolerance at all.
    EXPECT_FALSE(comparer(0.4f, 0.40000004f));
}

TEST(YieldInstructionCacheTest, RoutineResumesEveryPointFourSecondsOfFrames)
{
    Scene scene;
    auto* probe = scene.CreateNode("probe")->AddComponent<WaitCacheProbe>();
    scene.StepFrame();
    const long long startFrame = Time::FrameCount();
    probe->StartRoutine("wait", probe->EveryPointFour());

    // 23 frames of 1/60 s make about 0.383 s, just short of the wait.
    scene.StepFrames(23);
    EXPECT_TRUE(probe->resumedAtFrame.empty()) << "resumed before 0.4 s had passed";
    // The first of these is frame 24, where the first wait ends; the other 24 complete the second
    // wait at frame 48.
    scene.StepFrames(1 + 24);
    // 0.4 s is 24 frames of 1/60 s; the shared object serves the routine again and again.
    ASSERT_EQ(probe->resumedAtFrame.size(), 2u);
    EXPECT_EQ(probe->resumedAtFrame[0] - startFrame, 24);
    EXPECT_EQ(probe->resumedAtFrame[1] - startFrame, 48);
}

TEST(YieldInstructionCacheTest, SharedPhysicsAndEndOfFrameWaitsResumeInTheirPhases)
{
    Scene scene;
    auto* probe = scene.CreateNode("probe")->AddComponent<WaitCacheProbe>();
    scene.StepFrame();
    probe->StartRoutine("shared", probe->SharedWaits());
    scene.StepFrames(3);
    EXPECT_TRUE(probe->resumedInFixedStep);
    // Without this check, a routine that never got this far would pass the next line by comparing
    // -1 with -1.
    ASSERT_NE(probe->endOfFrameStartedAt, -1);
    EXPECT_EQ(probe->endOfFrameResumedAt, probe->endOfFrameStartedAt); // same frame, at its end
}
