// The ball counter in play counts the balls the player still has, the loaded one included, and
// drops by one as a ball leaves the launcher.

#include "app/AutomationRunner.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/UIImage.h"
#include "ui/BallCountUI.h"
#include "ui/UIFindManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Writes down each picture the counter changes to, frame by frame.
class CounterWatch : public IFrameHooks
{
  public:
    std::vector<std::string> shown;
    void Draw(Scene&) override
    {
        if (UIFindManager::instance == nullptr)
        {
            return;
        }
        auto* counter = dynamic_cast<BallCountUI*>(
            UIFindManager::instance->OnFindUIObject(UIType::InGameWindowUIType, "BallCount"));
        if (counter == nullptr || counter->m_BallNumberImg == nullptr ||
            !counter->GetNode()->ActiveInHierarchy())
        {
            return;
        }
        const std::string& sprite = counter->m_BallNumberImg->Sprite();
        if (shown.empty() || shown.back() != sprite)
        {
            shown.push_back(sprite);
        }
    }
};

TEST(BallCounterTest, CountsTheLoadedBallAndDropsAsEachBallLeaves)
{
    Resources::SetRoot({});
    std::string error;
    // Stage 0-0 gives three balls; three that miss, then one more ball from the continue window
    // (a clear first earns its gold).
    const auto script = AutomationScript::Parse(
        "shoot 60 0.95\nretry\nshoot 0 0.1\nshoot 0 0.1\nshoot 0 0.1\ncontinue\n", error);
    ASSERT_TRUE(script) << error;
    CounterWatch watch;
    AutomationOptions options;
    options.script = *script;
    options.hooks = &watch;
    const nlohmann::json report = AutomationRunner::Run(options, error);
    ASSERT_TRUE(error.empty()) << error;
    const std::vector<std::string> expected{
        "BallCount/3", "BallCount/2",                               // the clear
        "BallCount/3", "BallCount/2", "BallCount/1", "BallCount/0", // the retry and three misses
        "BallCount/1",                                              // the continue's ball
    };
    EXPECT_EQ(watch.shown, expected);
}
} // namespace
