#pragma once
// Records the screen size at creation, before any UI part lays itself out, and gives the scene's
// canvases the reference resolution of the screen's shape: 2560 x 1440 for 16:9, 2960 x 1440 for
// wide phones, the template's value for anything else.

#include "data/GameEnums.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <optional>
#include <vector>

class Canvas;

class ResolutionManager : public Behaviour
{
    TS_BEHAVIOUR(ResolutionManager)
  public:
    // The shape class of a screen; none when it is neither (the bounds are exclusive).
    static std::optional<ResolutionRatioType> Classify(float width, float height);
    // The reference resolution of a class.
    static Vector2 ReferenceFor(ResolutionRatioType type);

    // The scene's canvases, elsewhere in the scene: handles.
    std::vector<Handle<Canvas>> m_CanvasScaler;
    Vector2 vResolutionSize{2560.0f, 1440.0f};

  protected:
    void Awake() override;
};
