#pragma once
// The in-app purchasing service the game is written against, played here by a local store: there
// is no store on this platform, and nothing is ever charged. It keeps what real stores guarantee:
// a purchase is delivered to the listener until the listener reports it complete, so a grant that
// was cut short (a crash, a kill, a refused save) comes again at the next start, and a completed
// one never comes twice. Its receipts live in "Purchases.json" in the data folder, written
// atomically; a completed "ad_remove" there is what restores the removal on a new progress file.
// A receipt is marked complete in a second write after the grant's own save, so the listener must
// know a transaction it has granted already (the game keeps their ids in the progress record).
//
// A purchase asks the player first through the confirmer (the game's dialog). Callbacks come on a
// later frame (Pump), never inside the call that caused them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Purchasing
{
enum class ProductType
{
    Consumable,
    NonConsumable,
    Subscription,
};

enum class InitializationFailureReason
{
    PurchasingUnavailable,
    NoProductsAvailable,
    AppNotKnown,
};

enum class PurchaseFailureReason
{
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

enum class PurchaseProcessingResult
{
    Complete,
    Pending,
};

const char* ToName(InitializationFailureReason reason);
const char* ToName(PurchaseFailureReason reason);

struct ProductDefinition
{
    std::string id;
    ProductType type = ProductType::Consumable;
    std::map<std::string, std::string> storeSpecificIds; // store name -> id there
    std::string StoreSpecificId(const std::string& store) const;
};

struct Product
{
    ProductDefinition definition;
    bool availableToPurchase = true;
    std::string transactionID; // of the purchase being delivered
};

struct PurchaseEventArgs
{
    const Product& purchasedProduct;
};

class ConfigurationBuilder
{
  public:
    ConfigurationBuilder& AddProduct(const std::string& id, ProductType type,
                                     std::map<std::string, std::string> storeIds);
    const std::vector<ProductDefinition>& Products() const { return m_Products; }

  private:
    std::vector<ProductDefinition> m_Products;
};

class IStoreController
{
  public:
    virtual ~IStoreController() = default;
    // Null for an id outside the catalogue.
    virtual Product* WithID(const std::string& id) = 0;
    virtual void InitiatePurchase(Product& product) = 0;
    virtual void ConfirmPendingPurchase(Product& product) = 0;
};

class IExtensionProvider
{
  public:
    virtual ~IExtensionProvider() = default;
};

class IStoreListener
{
  public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController* controller, IExtensionProvider* extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& e) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// Asks the player to confirm a purchase; the game's dialog is the one.
class PurchaseConfirmer
{
  public:
    virtual ~PurchaseConfirmer() = default;
    static PurchaseConfirmer* Current() { return s_Current; }
    static void SetCurrent(PurchaseConfirmer* confirmer) { s_Current = confirmer; }
    static void ClearCurrent(PurchaseConfirmer* confirmer)
    {
        if (s_Current == confirmer)
        {
            s_Current = nullptr;
        }
    }
    // `answer` runs once, true to buy.
    virtual void Ask(const Product& product, std::function<void(bool)> answer) = 0;

  private:
    static inline PurchaseConfirmer* s_Current = nullptr;
};

// The local store. One per run: the listener and the controller handles outlive windows.
class LocalStore final : public IStoreController, public IExtensionProvider
{
  public:
    static constexpr const char* kFileName = "Purchases.json";
    static constexpr const char* kStoreName = "GooglePlay";

    static LocalStore& Instance();
    // Forgets everything read and registered (tests, a new data folder).
    static void Reset();

    void Initialize(IStoreListener* listener, const ConfigurationBuilder& builder);
    bool Initialized() const { return m_bInitialized; }
    // Delivers what came in since the last frame (every frame, mostly with nothing to do).
    void Pump()
    {
        if (!m_Queue.empty())
        {
            DeliverQueued();
        }
    }
    void Forget(IStoreListener* listener);

    Product* WithID(const std::string& id) override;
    void InitiatePurchase(Product& product) override;
    void ConfirmPendingPurchase(Product& product) override;

    // A completed purchase of this product is on record (restoring what is owned for good).
    bool HasCompleted(const std::string& productId);
    // The receipt of this transaction is on record and not yet complete on disk.
    bool IsPending(const std::string& transaction) const;
    struct Receipt
    {
        std::string transaction;
        std::string product;
        bool complete = false;
    };
    const std::vector<Receipt>& Receipts() const { return m_Receipts; }

  private:
    LocalStore() = default;
    void DeliverQueued();
    void Load();
    bool Save() const;
    void Deliver(Receipt& receipt);
    void MarkComplete(Receipt& receipt);
    std::string NewTransactionId() const;

    // The listener takes itself off (Forget) before it goes.
    IStoreListener* m_Listener = nullptr;
    std::vector<Product> m_Products;
    std::vector<Receipt> m_Receipts;
    std::vector<std::function<void()>> m_Queue;
    bool m_bInitialized = false;
    bool m_bLoaded = false;
    bool m_bPurchasing = false;
};
} // namespace Purchasing
