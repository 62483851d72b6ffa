#include "ui/StagePanelManager.h"

TS_REGISTER(StagePanelManager, UIManager, [](TypeBuilder<StagePanelManager>&) {})

void StagePanelManager::OnInitStage(const std::vector<std::string>& stageTexts, int ThemaIdx)
{
    m_ThemaIdx = ThemaIdx;
    m_iStageIdxLength = static_cast<int>(stageTexts.size());
}
