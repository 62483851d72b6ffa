#pragma once
// Base of every UI part. Before its first frame a part, in this order: fetches its rectangle, runs
// OnInitUI (name, group, components, buttons), registers with UIFindManager (which hides every part
// outside the menu group) and runs OnAdjustResolution. Parts are never created or destroyed during
// play, only shown and hidden.

#include "data/GameEnums.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>
#include <vector>

class UIRect;

class UIManager : public Behaviour
{
    TS_BEHAVIOUR(UIManager)
  public:
    void Show(bool shown);
    bool IsShown() const;
    UIRect* RectTransform() const { return m_RectTransform; }

    // Element 0 on 16:9 screens, element 1 on wide ones; anything else keeps the authored position.
    void OnAdjustPositionbyResolutionRatio();
    // Only for HDResolution, on screens exactly 1440, 1080 or 720 high: element 0.
    void OnRejustPositionbyResolution(ResolutionRatioType ResolutionRatio);
    // The sound switches changed: a part that shows them repaints its icons (all of them, or the
    // one switch, music or sound, now on or off).
    virtual void OnChangeAudioSprite() {}
    virtual void OnChangeButtonIcon(bool /*bAudioisBGM*/, bool /*bAudioOn*/) {}

    UIType m_UIType = UIType::MenuUIType;
    std::string m_strUIName;
    std::vector<Vector3> m_vResolutionPos;

  protected:
    void Start() override;
    virtual void OnInitUI() = 0;
    virtual void OnAdjustResolution() = 0;
    // The usual OnInitUI of a part that goes by its node's name.
    void NameAfterNode(UIType group);

    // On this node.
    UIRect* m_RectTransform = nullptr;

  private:
    void PlaceAt(size_t idx);
};
