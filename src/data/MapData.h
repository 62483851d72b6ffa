#pragma once
// A stage text as one record: the header (background, ball count, view size) and the entries to
// place, in placing order. The game only reads stage texts; FromJsonText checks every key it
// fills, so a text that is not what it should be is refused as a whole with a reason.

#include "data/JsonObjectParent.h"
#include "data/ObjectParentandChildIdx.h"
#include "engine/Math.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MapData
{
  public:
    // Limits of a stage text (docs/limits.md). A text that breaks one is refused whole, naming the
    // key and the limit: a stage of 25,000 overlapping objects would bring the physics down, and
    // coordinates of 3e38 fling everything out of the world.
    static constexpr int kMaxBallCount = 99;
    // Box2D pairs every overlapping body with every other, at a cost that grows with the cube of
    // their number: 258 barrels on one spot took minutes a frame. The largest stage has 14 entries.
    static constexpr std::size_t kMaxEntries = 120;
    static constexpr int kMaxTargets = 32; // barrels, with their lids and pieces the heaviest bodies
    static constexpr int kMaxLaunchers = 4;
    static constexpr float kMaxCoordinate = 100.0f;   // world units; the normal view is 25.6 wide
    static constexpr float kMaxRotation = 360.0f;     // degrees, either way
    static constexpr float kMaxCameraSize = 20000.0f; // pixels; a stage is 2560 or 4440 wide
    static constexpr std::size_t kMaxTextBytes = 256u << 10;

    // Null and a one-line reason ("m_ObjectParentList[2].fx: expected a number") when refused.
    static std::unique_ptr<MapData> FromJsonText(std::string_view text, std::string& error);

    // What a stage needs to be played at all: a launcher to shoot from and a target to break.
    // Without either the stage would wait for ever (or be cleared at once). Empty when playable.
    std::string CheckPlayable() const;

    void OnMapDataInit(int StageLevel, int InStageLevel, int BallCount, float CameraSizeX, float CameraSizeY,
                       std::optional<std::string> mapTextureName);
    void OnAddObject(const JsonObjectParent& objectParent) { m_ObjectParentList.push_back(objectParent); }

    int StageLevel() const { return iStageLevel; }
    Vector2 CameraSize() const { return {fCameraSizeX, fCameraSizeY}; }
    int BallCount() const { return iBallCount; }
    std::vector<JsonObjectParent>& ObjectParentList() { return m_ObjectParentList; }
    const std::vector<JsonObjectParent>& ObjectParentList() const { return m_ObjectParentList; }
    // "0-3.Json" for background 0, stage 3.
    std::string StageInStage() const;

    std::vector<JsonObjectParent> m_ObjectParentList;
    int iStageLevel = 0;
    int iInStageLevel = 0;
    float fCameraSizeX = 0.0f;
    float fCameraSizeY = 0.0f;
    std::optional<std::string> strMapTextureName;
    int iBallCount = 3;
    // Declared for the editor's sake; never read nor written.
    std::vector<ObjectParentandChildIdx> m_ParentAndChildIdx;
};
