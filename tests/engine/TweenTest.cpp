// Tweens: exact endpoints, completion after the final value, curves, stopping.

#include "engine/Tween.h"

#include "engine/Easing.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// Does nothing itself; it is only a lifetime that callbacks can be tied to.
class Owner : public Behaviour
{
    TS_BEHAVIOUR(Owner)
};
TS_REGISTER(Owner, Behaviour, [](TypeBuilder<Owner>&) {})

TEST(Easing, EndpointsAreExactAndBackCurvesOvershoot)
{
    for (Ease e : {Ease::Linear, Ease::EaseInQuad, Ease::EaseOutBack, Ease::EaseInOutBack,
                   Ease::EaseInOutExpo, Ease::EaseOutBounce, Ease::EaseOutElastic})
    {
        // Compared exactly, without a tolerance, because a tween that ends on Evaluate(e, 1) would
        // otherwise stop slightly off its target.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::EaseInQuad, 0.5f), 0.25f);
    float peak = 0.0f;
    // Samples 0.01 to 0.99 and leaves out both ends, so the peak must come from inside the curve.
    for (int i = 1; i < 100; ++i)
    {
        peak = std::max(peak, Evaluate(Ease::EaseOutBack, i / 100.0f));
    }
    EXPECT_GT(peak, 1.05f); // overshoots, then settles on 1
    EXPECT_LT(Evaluate(Ease::EaseInOutBack, 0.1f), 0.0f);
    EXPECT_EQ(EaseFromName("easeOutBack"), Ease::EaseOutBack);
    EXPECT_FALSE(EaseFromName("easeOutBak").has_value());
}

TEST(Tween, MoveEndsExactlyOnTargetAndCompletesAfterTheFinalValue)
{
    Scene scene;
    Node* n = scene.CreateNode("n");
    n->SetPosition({0.1f, 0.2f, 0});
    // Most of these decimals have no exact binary form, so start + (target - start) could miss by
    // a rounding error. The exact comparisons below hold the last step to the target itself.
    const Vector3 target{3.3f, -1.7f, 0};
    std::vector<float> progress;
    Vector3 atCompletion;
    bool completed = false;
    Tween::MoveTo(n, target, 0.5f, Ease::EaseOutBack)
        .OnUpdate([&](float t) { progress.push_back(t); })
        .OnComplete(
            [&]
            {
                completed = true;
                atCompletion = n->Position();
            });
    scene.StepFrames(29);
    EXPECT_FALSE(completed);
    scene.StepFrame(); // 30 frames = 0.5 s
    EXPECT_TRUE(completed);
    EXPECT_EQ(atCompletion, target);
    EXPECT_EQ(n->Position(), target);
    EXPECT_EQ(progress.back(), 1.0f);
    // Frames after the end must add no updates: 30 frames of tweening give 30 progress values.
    scene.StepFrames(5);
    EXPECT_EQ(progress.size(), 30u);
}

TEST(Tween, ValueTweenPassesValuesAndStopAllKillsWithoutCompletion)
{
    Scene scene;
    Node* n = scene.CreateNode("n");
    auto* owner = n->AddComponent<Owner>();
    float last = -1.0f;
    int completions = 0;
    Tween::ValueTo(n, 10.0f, 20.0f, 1.0f)
        .OnUpdate(owner, [&](float v) { last = v; })
        .OnComplete(owner, [&] { ++completions; });
    // A second tween on the same node, without an owner, sharing the counter: StopAll has to end
    // both for it to stay at 0.
    Tween::ScaleTo(n, {2, 2, 1}, 1.0f).OnComplete([&] { ++completions; });
    scene.StepFrames(30);
    // 30 frames are half of the 1 s, so the value is 10 + (20 - 10) * 0.5 = 15.
    EXPECT_NEAR(last, 15.0f, 1e-3f);
    EXPECT_TRUE(scene.Tweens().IsTweening(n));
    Tween::StopAll(n);
    scene.StepFrames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(last, 15.0f, 1e-3f);
    EXPECT_FALSE(scene.Tweens().IsTweening(n));
}

TEST(Tween, CallbacksOfADestroyedOwnerAreSkippedAndInactiveNodesWait)
{
    Scene scene;
    Node* n = scene.CreateNode("n");
    Node* other = scene.CreateNode("o");
    auto* owner = other->AddComponent<Owner>();
    int calls = 0;
    // The tween runs on n but its callbacks belong to a part on the other node, so destroying that
    // node silences them while n lives on.
    Tween::ValueTo(n, 0.0f, 1.0f, 0.1f)
        .OnUpdate(owner, [&](float) { ++calls; })
        .OnComplete(owner, [&] { ++calls; });
    scene.Destroy(other);
    scene.StepFrames(10);
    EXPECT_EQ(calls, 0);

    Node* m = scene.CreateNode("m");
    Tween::MoveTo(m, {1, 0, 0}, 0.1f);
    m->SetActive(false);
    // More than three times the tween's 6 frames, so x would have reached 1 if time counted while
    // inactive.
    scene.StepFrames(20);
    EXPECT_EQ(m->Position().x, 0.0f);
    m->SetActive(true);
    // 0.1 s is 6 frames; the seventh leaves room for rounding in the summed time.
    scene.StepFrames(7);
    EXPECT_EQ(m->Position().x, 1.0f);
}
} // namespace
