// The stage context is filled once after the main scene is built, and a main scene that lacks a
// wired part is refused there with the scene and the field named.

#include "world/StageContext.h"

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "game/GameBoot.h"
#include "ui/AngleArrowUI.h"
#include "ui/BallCountUI.h"
#include "ui/PowerArrowUI.h"
#include "ui/TouchBallStrenth.h"
#include "ui/UIManager.h"
#include "world/ObjectPool.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// Parses the scene's text anew on each call, so a test can cut parts out of its own copy without
// touching the next case. When the text does not load, the expectation records the failure and
// "{}" stands in, because parsing an empty string would throw.
nlohmann::json MainSceneJson()
{
    auto text = Resources::LoadText(GameBoot::kMainScene);
    EXPECT_TRUE(text.has_value());
    return nlohmann::json::parse(text.value_or("{}"));
}

// The first component (depth first) of `type`, or null.
nlohmann::json* FindComponent(nlohmann::json& node, const std::string& type)
{
    // A node's own components are looked at before its children. The pointer returned leads into
    // the caller's tree, so an edit through it changes that tree, and it must not be kept once the
    // arrays around it change.
    if (node.contains("components"))
    {
        for (auto& c : node["components"])
        {
            if (c.value("type", "") == type)
            {
                return &c;
            }
        }
    }
    if (node.contains("children"))
    {
        for (auto& child : node["children"])
        {
            if (auto* found = FindComponent(child, type))
            {
                return found;
            }
        }
    }
    return nullptr;
}

// Walks in the same order as FindComponent and takes out the first match only; a second component
// of that type would stay. The result tells the caller whether anything was removed.
bool RemoveComponent(nlohmann::json& node, const std::string& type)
{
    if (node.contains("components"))
    {
        auto& list = node["components"];
        for (auto it = list.begin(); it != list.end(); ++it)
        {
            if (it->value("type", "") == type)
            {
                // Erasing invalidates the loop's iterator, so the function returns at once instead
                // of going on through the list.
                list.erase(it);
                return true;
            }
        }
    }
    if (node.contains("children"))
    {
        for (auto& child : node["children"])
        {
            if (RemoveComponent(child, type))
            {
                return true;
            }
        }
    }
    return false;
}

class StageContextTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Resources::SetRoot({});
        Debug::SetEcho(false);
    }
};

TEST_F(StageContextTest, TheRealMainSceneFillsEveryPart)
{
    Scene scene;
    std::string error;
    ASSERT_NE(GameBoot::LoadMainScene(scene, error), nullptr) << error;
    const StageContext& context = StageContext::Current();
    EXPECT_TRUE(context.Filled());
    EXPECT_TRUE(context.Missing().empty());
    // The pool is reached through a static call on the context, and it has to be the very object
    // that ObjectPool::Instance points to, not merely some pool.
    EXPECT_EQ(StageContext::Pool(), ObjectPool::Instance);
    EXPECT_NE(context.AngleArrow(), nullptr);
    EXPECT_NE(context.PowerArrow(), nullptr);
    EXPECT_NE(context.TouchCenter(), nullptr);
    EXPECT_NE(context.BallCount(), nullptr);
    EXPECT_NE(context.AimReadout(), nullptr);
    EXPECT_NE(context.ItemWindow(), nullptr);
    EXPECT_NE(context.PauseWindow(), nullptr);
    EXPECT_NE(context.ThemaMap(), nullptr);
    EXPECT_NE(context.StagePanel(), nullptr);
    EXPECT_NE(context.StageMask(), nullptr);
}

// Each case breaks a fresh copy of the scene's JSON, builds a template from it and passes that to
// the LoadMainScene overload that takes one. The refusal must then show in four places: the null
// result, the error text, the context's missing list and the log.
TEST_F(StageContextTest, AMainSceneMissingOneWiredPartIsRefusedAtLoadNamingIt)
{
    struct Case
    {
        const char* what;
        std::function<void(nlohmann::json&)> breakIt;
        // The name expected in the error and the log: a bare type when the whole component is
        // gone, type and key when only one wired key is.
        std::string field;
    };
    const Case cases[] = {
        {"no pool", [](nlohmann::json& j) { ASSERT_TRUE(RemoveComponent(j, "ObjectPool")); }, "ObjectPool"},
        {"no pet manager", [](nlohmann::json& j) { ASSERT_TRUE(RemoveComponent(j, "PetManager")); },
         "PetManager"},
        {"process without its success manager",
         [](nlohmann::json& j) { FindComponent(j, "GameProcess")->erase("m_SuccessManager"); },
         "GameProcess.m_SuccessManager"},
        {"loader without the stage root",
         [](nlohmann::json& j) { FindComponent(j, "ObjectLoadManager")->erase("m_Parent"); },
         "ObjectLoadManager.m_Parent"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        nlohmann::json json = MainSceneJson();
        c.breakIt(json);
        std::string error;
        auto broken = NodeTemplate::FromJson(json, GameBoot::kMainScene, error);
        // The broken JSON must still make a valid template, so that the refusal comes from the
        // load and not from the parsing.
        ASSERT_NE(broken, nullptr) << error;
        Scene scene;
        // Cleared right before the load, so the count below sees only lines from this case.
        Debug::ClearCapture();
        EXPECT_EQ(GameBoot::LoadMainScene(scene, *broken, error), nullptr);
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_FALSE(StageContext::Current().Filled());
        // Exactly one entry: taking one part away must not make others count as missing.
        ASSERT_EQ(StageContext::Current().Missing().size(), 1u) << error;
        const std::string line = std::string(GameBoot::kMainScene) + ": " + c.field + " is missing";
        const auto& log = Debug::Captured();
        // Whole lines are compared, so the count is 1 only if the line appears once with nothing
        // added; for the first case it is the scene's name followed by ": ObjectPool is missing".
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << "one log line naming the scene and field";
    }
}

// The UI parts come from the scene's included UI templates, so each is taken away after the load;
// the next fill names it alone.
TEST_F(StageContextTest, AUIPartTheGameFlowUsesIsNamedWhenItIsGone)
{
    struct Case
    {
        UIType group;
        const char* name;
        std::string field;
    };
    // The first two values find the part and the third is how the context names it. For the last
    // three windows that is the GameProcess field holding the window's name, followed by the name
    // itself in quotes.
    const Case cases[] = {
        {UIType::InGameWindowUIType, "PauseWindow", "PauseWindowUI \"PauseWindow\""},
        {UIType::MenuUIType, "ThemaButton", "MapThemaManager \"ThemaButton\""},
        {UIType::StageUIType, "StagePanel", "UIManager \"StagePanel\""},
        {UIType::MenuUIType, "StageMask", "StagePanelManager \"StageMask\""},
        {UIType::InGameWindowUIType, "SuccessWindow", "GameProcess.m_SuccessWindowName \"SuccessWindow\""},
        {UIType::InGameWindowUIType, "ContinueWindow", "GameProcess.m_ContinueWindowName \"ContinueWindow\""},
        {UIType::InGameWindowUIType, "FailWindow", "GameProcess.m_FailWindowName \"FailWindow\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so a part destroyed in the case before is present again and
        // only one is missing.
        Scene scene;
        std::string error;
        ASSERT_NE(GameBoot::LoadMainScene(scene, error), nullptr) << error;
        UIManager* part = StageContext::UI(c.group, c.name);
        ASSERT_NE(part, nullptr);
        scene.Destroy(part);
        // A frame runs between the destroy and the refill, so the fill looks at the scene once the
        // part has gone.
        scene.StepFrame();
        Debug::ClearCapture();
        EXPECT_FALSE(StageContext::Current().Fill(GameBoot::kMainScene));
        // The whole list is compared, so a leftover from an earlier fill or a second missing part
        // would fail here.
        EXPECT_EQ(StageContext::Current().Missing(), std::vector<std::string>{c.field});
        const std::string line = std::string(GameBoot::kMainScene) + ": " + c.field + " is missing";
        const auto& log = Debug::Captured();
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 1);
    }
}
} // namespace
