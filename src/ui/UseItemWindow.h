#pragma once
// The item drawer at the screen edge during a stage: one button per buff item with the owned count
// ("∞" for the launcher's built-in abilities), and a button to the buff shop. The drawer button
// slides the drawer in or out while its icon spins; the stage end closes it.

#include "data/GameEnums.h"
#include "engine/Routine.h"
#include "launch/lLaunchUI.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

class Node;
class UIButton;
class UIRect;
class UIText;

class UseItemWindow : public UIManager, public lUseItemWindow
{
    TS_BEHAVIOUR(UseItemWindow)
  public:
    static constexpr float m_fInventoryWidth = 840.0f;
    static constexpr float fSpeed = 840.0f;      // units per second
    static constexpr float fAngleSpeed = 720.0f; // degrees per second
    static constexpr const char* m_strInfinite = "∞";

    void OnSpendItem(BuffItemType Itemtype);
    void OnItemInventoryAtive();
    void OnCloseInventory();
    void OnTextRenew(BuffItemType BuffType, int iCount);
    void OnItemButtonInfintyCount(BuffItemType BuffType) override;
    bool OnCannonHasBuff(BuffItemType BuffType) const;

    bool InventoryOpen() const { return m_bInventoryAtive; }
    bool Moving() const { return !m_bEnalbeAtiveRoutine; }
    // Item presses are taken (not within a second of the last one).
    bool TouchEnabled() const { return bEnableTouch; }
    const std::string& CountText(BuffItemType BuffType) const;

    // Parts of the drawer's own tree, but the buff shop, another window.
    std::vector<UIButton*> m_ItemSpendButton;
    std::vector<UIText*> m_BuffItemCountText;
    UIButton* m_GotoShopButton = nullptr;
    Handle<Node> m_ShopObject;
    UIButton* m_OpenInventoryButton = nullptr;
    UIRect* m_InventoryTransform = nullptr;
    Node* m_ItemActiveIcon = nullptr;

    bool HandlesPointer() const override { return true; }
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
    void OnEnable() override;
    void OnDisable() override;

  private:
    Routine InventoryMoveing();
    Routine ButtonLimit();
    void OnShowShop();
    void OnSpendTrail() { OnSpendItem(BuffItemType::Orbit_trajectory); }
    void OnSpendProtractor() { OnSpendItem(BuffItemType::Protractor); }
    void OnSpendMultiple() { OnSpendItem(BuffItemType::Multiplemissiles); }
    void OnSpendHoming() { OnSpendItem(BuffItemType::HomingMissile); }
    void SetDrawerX(float x);
    void SetCount(BuffItemType BuffType, const std::string& text, bool bold);

    bool m_bInventoryAtive = false;
    bool m_bEnalbeAtiveRoutine = true;
    int iMutiCount = 1;
    bool bEnableTouch = true;
};
