#pragma once
// The skin shop of the main menu: launchers and balls bought once with gold and then selected, and
// the pets earned with a theme's stars. Its parts are the tabs, the item panel with one slot per
// catalogue row and the unveiling window; this window only opens, closes, saves and changes its
// background with the tab.

#include "ui/UIWindowManager.h"

#include <string>
#include <vector>

class UIButton;
class UIImage;
class UIText;

class ItemShopWindow : public UIWindowManager
{
    TS_BEHAVIOUR(ItemShopWindow)
  public:
    static constexpr const char* kName = "ItemShopWindow";

    // The menu's shop button: shows the shop, or hides it when it shows.
    void OnClickItemShopButton();
    void OnChangeBackGroundImg(int idx);
    void OnGoldRenew();

    // This window's own parts (the background is on its node).
    UIImage* m_BackGroundImg = nullptr;
    std::vector<std::string> m_BackGroundSprites; // one per ShopType
    UIButton* m_ExitButton = nullptr;
    UIText* m_GoldText = nullptr;            // the player's gold while shopping
    std::string m_ShopButton = "ShopButton"; // the theme map's button that opens the shop

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnExit();
    void HookShopButton();
    bool m_bShopButtonHooked = false;
    bool m_bHideAfterStart = false;
    bool m_bGoldHooked = false;
};
