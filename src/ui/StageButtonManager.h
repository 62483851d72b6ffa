#pragma once
// One numbered stage on the stage screen: a lock while the stage is closed, else its number in
// digit pictures and its recorded stars. A click on an open stage starts it.

#include "engine/Node.h"
#include "ui/ButtonManager.h"
#include "world/StageStuct.h"

#include <string>
#include <vector>

class Node;
class UIImage;

class StageButtonManager : public ButtonManager
{
    TS_BEHAVIOUR(StageButtonManager)
  public:
    void OnStageButton(const std::string& obj, int iThema, int iStage);
    void OnRenewStageButton();
    void OnButtonClick();
    void OnChangeNumberImg();
    bool Unlocked() const { return m_bUnlockStage; }
    StageStuct Stage() const { return m_StageStuct; }

    std::string m_StageAsset;
    StageStuct m_StageStuct;
    bool m_bUnlockStage = false;
    bool m_bEnalbeButtonInit = true;
    // Parts of this button's own tree, and the menu it sits in.
    UIImage* m_StageStarImg = nullptr;
    std::vector<UIImage*> m_StageNumberImg;
    std::vector<Vector3> OneNumbersPos;
    std::vector<Node*> m_MainScreenCanvas;
    std::string m_ImgPath = "StageImg/";
    std::string m_ImgUnlock = "UnLock";
    std::string m_StarPath = "Star/";
    std::string StageBox = "StageBox";

  protected:
    void OnInitUI() override { NameAfterNode(UIType::MenuUIType); }
    void OnAdjustResolution() override {}

  private:
    // On this node.
    UIImage* m_ButtonImg = nullptr;
};
