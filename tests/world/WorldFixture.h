#pragma once
// A test with the stage world built on real content and theme 0's pools loaded.

#include "WorldScene.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Settings.h"

#include <gtest/gtest.h>
#include <optional>

class WorldFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Debug::SetEcho(false);
        Resources::SetRoot({});
        Settings::DeleteAll();
        world.emplace();
        world->LoadTheme(0);
        Debug::ClearCapture();
    }
    void TearDown() override { world.reset(); }

    // Stage objects now placed under the stage root, registered or not.
    size_t ActiveOnStage() const
    {
        size_t n = 0;
        for (size_t i = 0; i < world->stageRoot->ChildCount(); ++i)
        {
            n += world->stageRoot->Child(i)->ActiveSelf() ? 1 : 0;
        }
        return n;
    }

    std::optional<WorldScene> world;
};
