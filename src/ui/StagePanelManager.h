#pragma once
// The stage screen of one theme: three pages of numbered stage buttons on a strip that moves a page
// at a time, two page arrows and the theme's title. Registered under its node name ("StageMask").

#include "engine/Node.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

class Node;
class StageButtonManager;
class UIImage;
class UIText;
class UIRect;

class StagePanelManager : public UIManager
{
    TS_BEHAVIOUR(StagePanelManager)
  public:
    static constexpr int kPageCount = 3;

    void OnInitStage(const std::vector<std::string>& stageTexts, int ThemaIdx);
    void OnRenewStageButton(bool bReturn1Page);
    void OnPageInit();
    void OnPageMoveButtonClick(bool bNextPage);
    void OnEndMovePage();
    int StageIdxLength() const { return static_cast<int>(m_StageButtonManager.size()); }
    int iThemaIdx() const { return m_ThemaIdx; }
    int PageIdx() const { return m_iPageIdx; }
    bool Moving() const { return !m_benableMoveStagePage; }
    StageButtonManager* StageButton(int idx) const;

    // Parts of the stage panel this manager sits in: one tree.
    std::vector<UIRect*> m_StagePanel;
    std::vector<Node*> m_ButtonObjects; // [0] previous page, [1] next page
    UIImage* m_ThemaTitleImg = nullptr;
    std::vector<std::string> m_TitleSprite;
    // The theme's name written on the title banner.
    UIText* m_ThemaTitleText = nullptr;
    std::vector<std::string> m_TitleText;
    int m_ThemaIdx = 0;
    float fWidthSize = 2560.0f;
    std::string m_strStageFolderData = "Data/Stage";
    std::string m_strStageData = "StageData";

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override;
    void LateUpdate() override;

  private:
    void OnNextPage() { OnPageMoveButtonClick(true); }
    void OnPreviousPage() { OnPageMoveButtonClick(false); }
    void SetTitle();

    // The strip under this node and the stage buttons on it.
    Node* m_PanelStageRectTransform = nullptr;
    Vector3 m_vPanelStageOrigPos;
    std::vector<StageButtonManager*> m_StageButtonManager;
    int m_iPageIdx = 0;
    bool m_benableMoveStagePage = true;
};
