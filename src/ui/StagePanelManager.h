#pragma once
// The stage screen of the open theme. Grows with the stage selection: for now it knows how many
// stages the open theme offers.

#include "engine/Node.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

class StagePanelManager : public UIManager
{
    TS_BEHAVIOUR(StagePanelManager)
  public:
    void OnInitStage(const std::vector<std::string>& stageTexts, int ThemaIdx);
    int StageIdxLength() const { return m_iStageIdxLength; }
    int iThemaIdx() const { return m_ThemaIdx; }

    int m_ThemaIdx = 0;
    int m_iStageIdxLength = 0;

  protected:
    void OnInitUI() override { NameAfterNode(UIType::MenuUIType); }
    // Its own layout grows with the stage screen.
    void OnAdjustResolution() override {}
};
