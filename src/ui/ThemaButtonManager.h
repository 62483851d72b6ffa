#pragma once
// One theme on the theme map: open when the record says so and the theme has stage texts, then
// clickable, showing its star total; a placeholder button shows a theme still to come and never
// opens. A click builds or refreshes the stage screen of its theme.

#include "data/NestedEnums.h"
#include "engine/Node.h"
#include "ui/ButtonManager.h"

#include <string>
#include <vector>

class Node;
class StagePanelManager;
class UIImage;
class UIText;

class ThemaButtonManager : public ButtonManager
{
    TS_BEHAVIOUR(ThemaButtonManager)
  public:
    using ThemaType = ThemaButtonManagerEnums::ThemaType;

    void OnInitThemaButton(StagePanelManager* obj, int Idx);
    void OnRenewThemaButton();
    void OnbuttonClick();
    void OnCaculationSumStar();
    void OnMenuUIDisalbe();
    int iStageCount() const { return static_cast<int>(m_StageTextAsset.size()); }
    bool Unlocked() const { return m_bUnlock; }
    const std::string& SumStarText() const;

    int m_ThemaIdx = 0;
    ThemaType m_ThemaType = ThemaType::OpenThema;
    std::vector<std::string> m_StageTextAsset;
    bool m_bUnlock = false;
    bool m_bButtonInit = false;
    bool bEnableInitStage = true;
    std::string m_UnLockSprite;
    std::string m_LimitThema;
    // Parts of this button's own tree, and the theme map it sits in.
    Node* m_SumStarWindowObject = nullptr;
    Node* m_LockObject = nullptr;
    Handle<Node> m_StagePanel; // the stage panel, another part of the menu
    Node* m_ThemaParentObject = nullptr;
    std::string m_OptionName = "OptionWindow";
    std::string m_ShopWindowName = "ItemShopWindow";
    std::string m_InAppWindow = "InAppWindow";

  protected:
    void OnInitUI() override { NameAfterNode(UIType::MenuUIType); }
    void OnAdjustResolution() override {}

  private:
    void ShowOpen();

    // On this node and under the star window of its own tree.
    UIImage* m_ButtonImg = nullptr;
    UIText* m_SumStarText = nullptr;
    Handle<StagePanelManager> m_StagePanelManager;
};
