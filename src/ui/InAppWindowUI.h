#pragma once
// The gold shop: five packs of gold (shown as diamonds) and the removal of advertisements, bought
// through the purchasing service. It is also the service's listener: it registers the catalogue at
// start, starts purchases from its buttons, and grants what the service reports bought, also while
// it is hidden. The service here is the local store, whose confirmation dialog this window shows.

#include "services/LocalPurchasing.h"
#include "ui/UIWindowManager.h"

#include <functional>
#include <string>
#include <vector>

class Node;
class UIButton;
class UIText;

class InAppWindowUI : public UIWindowManager,
                      public Purchasing::IStoreListener,
                      public Purchasing::PurchaseConfirmer
{
    TS_BEHAVIOUR(InAppWindowUI)
  public:
    static constexpr const char* kName = "InAppWindow";
    static constexpr const char* productId1 = "product_diamond_300";
    static constexpr const char* productId2 = "product_diamond_1300";
    static constexpr const char* productId3 = "product_diamond_4500";
    static constexpr const char* productId4 = "product_diamond_8500";
    static constexpr const char* productId5 = "product_diamond_20000";
    static constexpr const char* AdRemoveproductId = "ad_remove";

    // Shared by the whole run; empty until the service is ready.
    static inline Purchasing::IStoreController* storeController = nullptr;
    static inline Purchasing::IExtensionProvider* extensionProvider = nullptr;

    void InitializePurchasing();
    static bool IsInitialized();
    void BuyProductID(const std::string& productId);
    // Gives back what is owned for good (the removal of advertisements) from the store's completed
    // receipts, through the same saved grant as a purchase; what the record has already is left.
    void RestorePurchase();
    // The gold a pack gives, or 0 for any other id.
    static int GoldOf(const std::string& productId);

    void OnInitialized(Purchasing::IStoreController* controller,
                       Purchasing::IExtensionProvider* extensions) override;
    void OnInitializeFailed(Purchasing::InitializationFailureReason reason) override;
    Purchasing::PurchaseProcessingResult ProcessPurchase(const Purchasing::PurchaseEventArgs& e) override;
    void OnPurchaseFailed(const Purchasing::Product& product,
                          Purchasing::PurchaseFailureReason reason) override;

    // The confirmation dialog.
    void Ask(const Purchasing::Product& product, std::function<void(bool)> answer) override;
    void OnConfirm(bool yes);
    bool Asking() const { return static_cast<bool>(m_Answer); }

    // Parts of this window's own tree.
    std::vector<UIButton*> m_InAppButton; // in the catalogue's order
    Node* m_AdRemove = nullptr;
    bool m_WindowInit = false;
    UIButton* m_ExitButton = nullptr;
    UIButton* m_RestoreButton = nullptr; // runs RestorePurchase
    Node* m_ConfirmPanel = nullptr;
    UIText* m_ConfirmText = nullptr;
    UIButton* m_ConfirmYes = nullptr;
    UIButton* m_ConfirmNo = nullptr;
    std::string m_OpenButton = "InAppButton"; // the theme map's button that opens this window

  protected:
    void OnInitUI() override;
    void OnAdjustResolution() override {}
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnOpen();
    void OnYes() { OnConfirm(true); }
    void OnNo() { OnConfirm(false); }
    void OnExit() { Show(false); }
    // The "No ads" tile shows while the progress has no removal of advertisements.
    void ShowAdRemoveTile();
    // The grant and its save as one change, on disk before the store is told it is complete; the
    // transaction's id is saved with it.
    bool Grant(const std::function<void()>& change, const std::string& transaction = {});
    // The progress record holds this transaction as granted.
    static bool GrantedBefore(const std::string& transaction);

    enum class Restored
    {
        Yes,
        Nothing,
        NotSaved,
    };
    Restored RestoreOwned();

    std::function<void(bool)> m_Answer;
};
