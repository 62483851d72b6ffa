#pragma once
// The buff shop, opened during a stage from the item drawer: one button per buff with the owned
// count, each opening the detail panel with its packs. While it shows the launch input is stopped,
// the pause button is hidden and the gold counter sits on the in-game canvas above it.

#include "ui/UIManager.h"

#include <string>
#include <vector>

class BuffDetail;
class UIButton;
class UIText;

class BuffItemShop : public UIManager
{
    TS_BEHAVIOUR(BuffItemShop)
  public:
    static constexpr const char* kName = "BuffShop";

    void OnAtiveUI(bool bAtive);
    void OnExit();

    // Parts of the shop's own tree, but the drawer's labels, in another window.
    std::vector<UIButton*> m_ItemBuyButton;
    std::vector<UIText*> m_ShopItemCount;
    // The item drawer's count labels, copied (with "∞" replaced by the owned count).
    std::vector<Handle<UIText>> m_ItemCount;
    UIButton* m_ExitButton = nullptr;
    BuffDetail* m_BuffDetail = nullptr;
    // The buffs' names under their buttons, from the catalogue.
    std::vector<UIText*> m_ItemNameText;

    std::string m_strInfinite = "∞";
    std::string strPlayerJewelry = "PlayerJewelry";
    std::string strPauseButton = "PauseButton";
    std::string strStageBadge = "ThemaStageText";

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnBuy0() { OpenDetail(0); }
    void OnBuy1() { OpenDetail(1); }
    void OnBuy2() { OpenDetail(2); }
    void OnBuy3() { OpenDetail(3); }
    void OpenDetail(int index);
    void OnExitPressed();
    void RenewCounts();

    bool m_bInit = false;
    bool m_bRegistered = false;
};
