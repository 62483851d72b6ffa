#pragma once
// The start-up screen: fits its canvas to the screen's shape, loads the main scene in the
// background with its activation held, and lets it activate once it has been shown five seconds.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string>

class Canvas;
class Node;

class Loading : public Behaviour
{
    TS_BEHAVIOUR(Loading)
  public:
    static constexpr float kShowSeconds = 5.0f;

    bool SceneActivated() const { return m_bActivated; }
    Node* LoadedScene() const { return m_Loaded.Get(); }

    float fTime = 0.0f;
    Vector2 m_vResolutionSize;
    // A part of this screen's own tree.
    Canvas* m_CanvasScaler = nullptr;
    std::string m_strSceneName = "Scenes/01. MainScreen";
    // The bar that fills while the start-up screen shows (optional).
    class UIImage* m_ProgressBar = nullptr;

  protected:
    void Start() override;
    void Update() override;

  private:
    Handle<Node> m_Loaded;
    bool m_bActivated = false;
};
