#pragma once
// A test on the real main scene from content with stage 0-0 started and its launch input ready.

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/GameBoot.h"

#include <gtest/gtest.h>
#include <string>

class MainSceneFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Resources::SetRoot({});
        Debug::SetEcho(false);
        std::string error;
        ASSERT_NE(GameBoot::LoadMainScene(scene, error), nullptr) << error;
        ASSERT_TRUE(GameBoot::StartStage(0, 0, error)) << error;
        scene.StepFrames(15); // the input starts 0.2 s after the stage
    }

    Scene scene;
};
