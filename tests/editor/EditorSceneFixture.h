/*
 * Gives each test its own scene with the editor loaded into it, after the static input and pointer
 * state has been reset. Tests find controls by their path below the root, queue touches in screen
 * coordinates and step the scene so that the touches are handled. World positions go through the
 * main camera first, so a drag depends on the camera's view at each step.
 */
#pragma once
// The editor scene, loaded headless on a 1280 x 720 screen, with helpers that press its controls
// and point at the world the way a person does.

#include "editor/EditorBoot.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/WorldPointer.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIKeyFocus.h"
#include "engine/ui/UIRect.h"

#include <gtest/gtest.h>
#include <string>

class EditorSceneTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Input::Reset();
        UIEventSystem::Reset();
        WorldPointer::Reset();
        UIKeyFocus::Clear();
        Screen::SetSize(1280, 720);
        std::string error;
        root = EditorBoot::LoadEditorScene(scene, error);
        // A fatal failure in SetUp makes gtest skip the test body, so tests can use root without
        // checking it.
        ASSERT_NE(root, nullptr) << error;
    }
    // Hover tracking is static and would otherwise outlast this test's scene.
    void TearDown() override { WorldPointer::TrackHover(false); }

    template <class T> T* Part(const char* path) const
    {
        Node* n = root->Find(path);
        // ASSERT_NE cannot be used in a function that returns a value, so callers must check the
        // pointer themselves.
        EXPECT_NE(n, nullptr) << path;
        return n != nullptr ? n->GetComponent<T>() : nullptr;
    }

    void Tap(Vector2 screen)
    {
        Input::QueueTouch(0, TouchPhase::Began, screen);
        Input::QueueTouch(0, TouchPhase::Ended, screen);
        scene.StepFrames(3);
    }
    void TapNode(const char* path) { Tap(root->Find(path)->GetComponent<UIRect>()->ScreenRect().Center()); }
    static Vector2 ScreenOf(Vector2 world) { return Camera::Main()->WorldToScreenPoint(world); }

    // Presses at one world point, moves in steps to another, lets go.
    void Drag(Vector2 from, Vector2 to)
    {
        Input::QueueTouch(0, TouchPhase::Began, ScreenOf(from));
        scene.StepFrame();
        // Quarter steps: from (3, 0) to (5, -1) the first move is to (3.5, -0.25) and the fourth
        // lands on the end point, where the touch is then released.
        for (int i = 1; i <= 4; ++i)
        {
            Input::QueueTouch(0, TouchPhase::Moved,
                              ScreenOf(from + (to - from) * (static_cast<float>(i) / 4.0f)));
            scene.StepFrame();
        }
        Input::QueueTouch(0, TouchPhase::Ended, ScreenOf(to));
        scene.StepFrames(2);
    }

    int RootsTagged(const char* tag) const
    {
        int n = 0;
        for (size_t i = 0; i < scene.RootCount(); ++i)
        {
            // A destroyed root can still be in the scene's list, so it is left out of the count.
            n += scene.Root(i)->CompareTag(tag) && !scene.Root(i)->IsDestroyed() ? 1 : 0;
        }
        return n;
    }

    Scene scene;
    Node* root = nullptr;
};
