#pragma once
// A stage text as one record: the header (background, ball count, view size) and the entries to
// place, in placing order. The game only reads stage texts; FromJsonText checks every key it
// fills, so a text that is not what it should be is refused as a whole with a reason.

#include "data/JsonObjectParent.h"
#include "data/ObjectParentandChildIdx.h"
#include "engine/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MapData
{
  public:
    static constexpr int kMaxBallCount = 99;

    // Null and a one-line reason ("m_ObjectParentList[2].fx: expected a number") when refused.
    static std::unique_ptr<MapData> FromJsonText(std::string_view text, std::string& error);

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
