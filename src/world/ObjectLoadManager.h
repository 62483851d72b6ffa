#pragma once
// Turns a stage text into a playable stage: clears the previous stage back into the pool, sets the
// background and the camera, takes every entry's object from the pool, places and initialises it,
// puts the stage's balls at the launcher's muzzle, lets riders board moving floors, then hands over
// to the player. A text is read and checked before anything on screen is touched, so a refused
// text leaves the stage being played as it was.
//
// Sections: loading forms, OnLoadMap, clearing, handlers, riders, continue.

#include "data/GameDelegates.h"
#include "data/MapData.h"
#include "engine/Behaviour.h"
#include "engine/InterfaceHandle.h"
#include "engine/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObjectParent;
class Node;
class lPlayerManager;

class ObjectLoadManager : public Behaviour
{
    TS_BEHAVIOUR(ObjectLoadManager)
  public:
    using OnVoidFuction = void (ObjectLoadManager::*)(JsonObjectParent& gameobject);

    static constexpr float kTallViewWidth = 4440.0f;
    static constexpr float kTallCameraSize = 10.8f;
    static constexpr float kTallCameraY = 3.6f;

    // --- loading forms; each returns false (with one log line) when the stage was not loaded. The
    // content forms (by folder, by number) refuse a stage without a launcher or a target, or with a
    // piece whose template is missing; the text form (for tools and tests) skips such a piece with a line.
    bool OnLoadStageObject();
    // `fromContent`: the text is a stage of the content (a stage button's, the first stage's), held
    // to the content forms' checks.
    bool OnLoadStageObject(std::string_view Json, std::string_view resourceName = "stage text",
                           bool fromContent = false);
    bool OnLoadStageObject(int ThemaIdx, int iStageIdx);
    // "Data/Stage1/StageData1-7" for theme 1, stage 7.
    std::string StageResourceName(int ThemaIdx, int iStageIdx) const;

    void OnReTryGame();
    void OnDeleteObject();
    void PlayerLoad();
    void RetryPlayerLoad();
    const MapData* mapData() const { return m_MapData.get(); }
    OnVoidDelegate& GameStartDelegate() { return m_GameStartDelegate; }
    OnVoidDelegate& BuffEnd() { return OnTrailBuffEnd; }

    // --- handlers, one stage entry each
    void OnObstructionObjectInit(JsonObjectParent& entry);
    void OnFloorObjectInit(JsonObjectParent& entry);
    void OnGoalInObjectInit(JsonObjectParent& entry);
    void OnCannonObjectInit(JsonObjectParent& entry);
    void OnPuzzleObjectInit(JsonObjectParent& entry);
    void OnOneBallObjectInit(JsonObjectParent& entry);
    void OnBallObjectInit(JsonObjectParent& entry);
    void OnGameObjectInit(const JsonObjectParent& entry, Node* node);
    void OnMapObjectInit();
    void OnPlayerUIUnAtive();
    static bool OnDetermineIsParent(Vector3 child, Vector3 parent)
    {
        return child.x == parent.x || child.y == parent.y;
    }

    OnVoidFuction ObjectFuction = nullptr;
    std::unique_ptr<MapData> m_MapData;
    OnVoidDelegate m_LoadCompleteDelegate;
    std::string m_strStageFolderData = "Data/Stage";
    std::string m_strStageData = "StageData";
    std::vector<Handle<GameObjectParent>> m_HasParentObject;
    std::vector<Handle<GameObjectParent>> m_MovingObject;
    std::vector<Handle<GameObjectParent>> m_OnCheckParentObjects;
    OnVoidDelegate m_GameStartDelegate;
    InterfaceHandle<lPlayerManager> m_PlayerManager; // the facade, set in the scene
    OnVoidDelegate OnTrailBuffEnd;
    std::string m_BallPowerUI = "PowerArrow";
    std::string m_BallTextUI = "BallText";
    std::string m_BallAngleUI = "AngleArrow";
    static constexpr float m_CameraSize = 7.2f;
    std::string strCheckMoving = "Moving";
    std::string strBat = "MummyBat";
    std::string strBrokenPotHasBat = "BrokenPotHasBat";
    Handle<Node> m_Parent; // the stage root, set in the scene

  private:
    // `whole`: a stage from the content must also be playable (a launcher, a target) and have every
    // piece's template; the text form, for tools and tests, places what it can.
    bool OnReadStage(std::string_view text, std::string_view resourceName, bool whole);
    void OnSetLoadCompleteDelegate();
    void OnLoadMap();
    void OnObjectistheparent(GameObjectParent* movingFloor);
    lPlayerManager* Player() const;
    // Takes a copy from the pool; null (and a log line naming the entry) when no template has the name.
    GameObjectParent* OnTakeObject(const std::string& name);

    std::string m_strLoadingStage; // for log lines while a stage loads
    size_t m_iLoadingEntry = 0;
};
