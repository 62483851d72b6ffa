#pragma once
// The stage background, which is also the menu background with its scrolling patterns. Its sound
// source plays the theme's music, so it registers in the music list.

#include "engine/Object.h"
#include "world/StaticObject.h"

#include <string>
#include <vector>

class MapPatten;

class MapManager : public StaticObject
{
    TS_BEHAVIOUR(MapManager)
  public:
    void OnInitObject() override;
    // Back to the menu: patterns shown and scrolling, menu sprite, music stopped.
    void OnInitMap();
    // A stage starts: patterns hidden, the stage's sprite, the theme's music.
    void OnInitMap(const std::string& MapSprite);

    std::string m_BackGroundSprite;
    Handle<Node> m_PatternCollection; // set in the scene
    // The background strips, under this map's own tree.
    std::vector<MapPatten*> m_Patten;
    std::string m_strPatternMoving = "PatternMoving";

  protected:
    void Start() override;

  private:
    void OnSetThemeClip();
};
