// The main camera: Camera::Main keeps its answer, so every change that can move it is checked here.

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

TEST(MainCamera, FollowsEveryChangeOfCamerasAndTags)
{
    Scene scene;
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera* plain = scene.CreateNode("plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), plain); // no tagged camera: the first active one

    Node* mainNode = scene.CreateNode("main");
    mainNode->SetTag("MainCamera");
    Camera* tagged = mainNode->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), tagged) << "a tagged camera added";

    mainNode->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), plain) << "its tag taken away";
    plain->GetNode()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), plain) << "another camera tagged";
    mainNode->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), plain) << "two tagged: the first enabled";

    plain->GetNode()->SetActive(false);
    EXPECT_EQ(Camera::Main(), tagged) << "its node deactivated";
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr) << "the other disabled";
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), tagged) << "enabled again";

    plain->GetNode()->SetActive(true);
    EXPECT_EQ(Camera::Main(), tagged) << "the one enabled again comes after it";
    scene.Destroy(mainNode); // freed at the end of the frame, no answer from now on
    EXPECT_EQ(Camera::Main(), plain) << "a camera being destroyed";
    scene.Destroy(plain);
    EXPECT_EQ(Camera::Main(), nullptr);
    scene.StepFrame();
    EXPECT_EQ(Camera::Main(), nullptr);
}
