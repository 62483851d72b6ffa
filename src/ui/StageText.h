#pragma once
// The in-game label of the theme and stage numbers ("1-12"), in the ball counter's digit pictures,
// set each time a stage is loaded. Registered under its node name ("ThemaStageText").

#include "engine/Node.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

class UIImage;

class StageText : public UIManager
{
    TS_BEHAVIOUR(StageText)
  public:
    void OnSetStageThema();

    // Parts of this display's own tree.
    UIImage* m_ThemaTextImg = nullptr;
    std::vector<UIImage*> m_StageTextImg;
    std::string strCount = "BallCount/";

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override { OnAdjustPositionbyResolutionRatio(); }
};
