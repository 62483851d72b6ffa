/*
 * Sets up a small UI world in which window and widget code can run without the main scene. SetUp
 * installs the fake player first, then the camera, the registry and the exclusive-window list, and
 * last the canvas; tests then add parts with Element or Part. Parts register and receive their
 * starting visibility on the first frame, so a test must step the scene before it looks them up.
 * TearDown undoes the global settings, which would otherwise carry over into the next test.
 */
#pragma once
// A screen canvas with the UI registry and the exclusive-window list, a main camera, and a stand-in
// player facade that records what the UI asks of the launch input and holds some gold.

#include "data/StaticData.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "game/PlayerManager.h"
#include "ui/UIAtiveManager.h"
#include "ui/UIFindManager.h"
#include "world/lPlayerInputManager.h"
#include "world/lPlayerResource.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// One object plays the facade, the launch input and the resources, so the facade hands out itself
// for the last two. The ball, load and inventory managers are null, so code that needs them cannot
// be tested on this fixture.
struct FakePlayer : lPlayerManager, lPlayerInputManager, lPlayerResource
{
    // Only stopping and restarting the launch input are recorded, in the order of the calls; the
    // other input requests do nothing.
    std::vector<std::string> calls;
    int gold = 0;
    OnVoidDelegate change;

    ::lPlayerBallManager* lPlayerBallManager() const override { return nullptr; }
    ::lPlayerInputManager* lPlayerInputManager() const override { return const_cast<FakePlayer*>(this); }
    ::lPlayerLoadManager* lPlayerLoadManager() const override { return nullptr; }
    ::lPlayerInventoryManager* lPlayerInventoryManager() const override { return nullptr; }
    ::lPlayerResource* lPlayerResource() const override { return const_cast<FakePlayer*>(this); }

    void OnStartInputBall() override {}
    void OnStopPlayerInputKey() override { calls.push_back("stop"); }
    void OnReStartInputKey() override { calls.push_back("restart"); }
    void OnNextBallReady() override {}
    void OnBallOneAdd(GameObjectParent*) override {}
    void OnRetryBall() override {}
    void OnInputEnd() override {}
    OnTextBuffUpdate& TextBuffUpdate() override { return text; }
    float fAngle() const override { return 45.0f; }
    OnTextBuffUpdate text;

    // Adding gold notifies the listeners after the new sum is stored, so a handler that reads
    // PlayerGold sees the new value.
    void OnAddGold(int g) override
    {
        gold += g;
        change.Invoke();
    }
    void OnCaculationScore(int, int) override {}
    bool OnBuyProduce(int) override { return false; }
    bool OnBuyWithGold(int, const std::function<void()>&) override { return false; }
    int PlayerGold() const override { return gold; }
    // Unlike OnAddGold this does not notify anyone, so a test can set a starting amount without
    // refreshing the UI.
    void SetPlayerGold(int g) override { gold = g; }
    void SetPlayerManagerInterface(lPlayerManager*) override {}
    OnVoidDelegate& ChangeDelegate() override { return change; }
};

class UIFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Screen::SetSize(1280, 720); // half the reference canvas
        StaticData::Screen = {2560.0f, 1440.0f};
        Time::SetTimeScale(1.0f);
        Debug::ClearCapture();
        // UI code reaches the player through this global, so it is set before any node exists.
        PlayerManager::instacne = &player;
        Node* cameraNode = scene.CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        camera = cameraNode->AddComponent<Camera>();
        Node* managers = scene.CreateNode("UIManagers");
        ui = managers->AddComponent<UIFindManager>();
        exclusive = managers->AddComponent<UIAtiveManager>();
        canvasNode = scene.CreateNode("Canvas");
        canvas = canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<UIRect>();
    }

    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the global no longer points at the
        // player when the player goes away.
        PlayerManager::instacne = nullptr;
        Time::SetTimeScale(1.0f);
        StaticData::Screen = {2560.0f, 1440.0f};
    }

    // A node with a rectangle under the canvas (or `parent`); behaviours are added by the caller.
    Node* Element(const std::string& name, Node* parent = nullptr, Vector2 size = {100, 100})
    {
        Node* n = scene.CreateNode(name, parent != nullptr ? parent : canvasNode);
        n->AddComponent<UIRect>()->m_vSize = size;
        return n;
    }

    // The rectangle is added before T, so T finds it on its node from the start.
    template <class T> T* Part(const std::string& name, Node* parent = nullptr)
    {
        return Element(name, parent)->AddComponent<T>();
    }

    Scene scene;
    FakePlayer player;
    Camera* camera = nullptr;
    UIFindManager* ui = nullptr;
    UIAtiveManager* exclusive = nullptr;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
};
