#pragma once
// The pet window: the pet's illustration, uncovered in proportion to the stars of its theme, with its
// name, how it is earned and a few words about it. Opened by the reward after a theme's last star
// (closing it then goes on to the shop's ball tab) and by the shop's pet pictures.

#include "ui/UIManager.h"

#include <map>
#include <string>

class ItemShopWindow;
class Node;
class TabButton;
class UIButton;
class UIImage;
class UIText;

class PetRewardWindow : public UIManager
{
    TS_BEHAVIOUR(PetRewardWindow)
  public:
    static constexpr const char* kName = "PetEventWindow";
    // Fewer stars than this never uncover the whole picture, however short the theme.
    static constexpr int kMinimumStars = 162;

    void OnInitUIText(int Idx, const std::string& PetName, const std::string& UnLockCondition,
                      const std::string& PetScipts, bool bGotoShop);
    void OnExitPetWindow();
    void ShopAtive();
    // The stars needed for a theme of this many stages.
    static int RequiredStars(int stageCount);

    // Parts of this window's own tree.
    UIButton* m_ReturnButton = nullptr;
    UIImage* m_RewardillustImg = nullptr;
    UIImage* m_RewardMosaicillustImg = nullptr;
    Node* m_StarCollectionObject = nullptr;
    UIText* m_PetSciptText = nullptr;
    UIText* m_PetName = nullptr;
    UIText* m_PetUnLockCondition = nullptr;
    UIText* m_StarText = nullptr;
    bool m_bGotoShop = true;
    // The shop window and its ball tab, another window.
    Handle<ItemShopWindow> m_ItemShopWindow;
    Handle<TabButton> m_TabButton;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}

  private:
    void OnReturn();

    std::map<int, std::string> m_IllustSprite;
    std::map<int, std::string> m_MosaicillustSprite;
    float m_fScriptFontSize = 0.0f;
};
